// The object storage's header signature (version 1): an HMAC-SHA1, keyed with
// the temporary secret, over the request's verb, content type, date, security
// token and resource, sent as "Authorization: OSS <id>:<signature>". Pure, any thread.
#pragma once

#include "cloud/oss_token.h"

#include <QDateTime>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// "Tue, 07 Mar 2023 08:05:09 GMT": English whatever the process's locale.
std::string ossRequestDate(const QDateTime& time);

// The canonical text: verb, an empty Content-MD5 line, the content type (may
// be empty), the date, "x-oss-security-token:" + token, then "/" + bucket +
// "/" + key + sub-resource ("?uploads", "?partNumber=1&uploadId=u", …).
std::string ossStringToSign(const OssToken& token, const std::string& verb, const std::string& date,
                            const std::string& contentType, const std::string& subResource);
// The same with the security token shown as "***", for the log.
std::string maskedOssStringToSign(const OssToken& token, const std::string& verb, const std::string& date,
                                  const std::string& contentType, const std::string& subResource);

// Base64 of the 20-byte HMAC-SHA1 of the text under the secret: 28 characters.
std::string ossSignature(const std::string& secret, const std::string& stringToSign);

// "Date: …", "Authorization: OSS <id>:<signature>", "x-oss-security-token: …", in this order.
std::vector<std::string> ossAuthHeaders(const OssToken& token, const std::string& date, const std::string& signature);

} // namespace vemo::kairon::pilot_deck
