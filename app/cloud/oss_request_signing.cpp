/*
 * Builds the pieces of one signed request, to be used in order: the date, the text to sign, its
 * signature, the headers. The same date and token must go into ossStringToSign and ossAuthHeaders,
 * since the storage recomputes the signature from the headers it receives.
 */
#include "cloud/oss_request_signing.h"

#include "system/util/base64.h"

#include <QLocale>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace vemo::kairon::pilot_deck {

std::string ossRequestDate(const QDateTime& time)
{
    // GMT is quoted text in the format, not a conversion, so toUTC must come first or a local time
    // would be labelled GMT.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
        .toStdString();
}

std::string ossStringToSign(const OssToken& token, const std::string& verb, const std::string& date,
                            const std::string& contentType, const std::string& subResource)
{
    return verb + "\n\n" + contentType + "\n" + date + "\nx-oss-security-token:" + token.securityToken + "\n/" +
           token.bucket + "/" + token.filename + subResource;
}

std::string maskedOssStringToSign(const OssToken& token, const std::string& verb, const std::string& date,
                                  const std::string& contentType, const std::string& subResource)
{
    // Works on a copy, so the caller's token stays usable for the real signature.
    OssToken masked = token;
    masked.securityToken = "***";
    masked.accessKeySecret.clear();
    return ossStringToSign(masked, verb, date, contentType, subResource);
}

std::string ossSignature(const std::string& secret, const std::string& stringToSign)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(stringToSign.data()), stringToSign.size(), digest, &length);
    return system::util::base64Encode(digest, length);
}

std::vector<std::string> ossAuthHeaders(const OssToken& token, const std::string& date, const std::string& signature)
{
    return {"Date: " + date, "Authorization: OSS " + token.accessKeyId + ":" + signature,
            "x-oss-security-token: " + token.securityToken};
}

} // namespace vemo::kairon::pilot_deck
