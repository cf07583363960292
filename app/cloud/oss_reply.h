// What the object storage sends back, read, and the one document sent to it:
// the initiate reply's upload id, the completion reply, the ETag of a stored
// part, and the completion document listing the parts. Pure, any thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct OssInitiateReply {
    bool xml = false;      // the body parsed as an XML document
    std::string uploadId;  // the first "UploadId" child of the root; empty when none
};

OssInitiateReply readOssInitiateReply(const std::string& body);
// Whether the body is an XML document (the completion reply).
bool isXmlDocument(const std::string& body);

// The value of the first "ETag" line (any case), trimmed and unquoted; empty
// when there is none or it is empty. Takes the raw lines as received.
std::string ossETagOf(const std::vector<std::string>& headerLines);

// "CompleteMultipartUpload" with one "Part" (PartNumber, ETag) per entry, in
// part order; UTF-8 with its declaration, indented by 4.
std::string ossCompletionDocument(const std::map<int32_t, std::string>& parts);

} // namespace vemo::kairon::pilot_deck
