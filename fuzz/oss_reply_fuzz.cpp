// What the object storage sends back: the initiate reply and its upload id,
// the completion reply, and the header lines that carry a part's ETag. Any
// bytes give an answer.
#include "cloud/oss_reply.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const OssInitiateReply reply = readOssInitiateReply(text);
    if (!reply.xml && !reply.uploadId.empty())
        __builtin_trap();
    isXmlDocument(text);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (ossETagOf(lines).size() > text.size())
        __builtin_trap();
    return 0;
}
