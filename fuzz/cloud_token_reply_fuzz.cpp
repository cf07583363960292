// What the account service reads from outside: the token grant's reply, the
// saved login record of the settings, and the masking of a body before it is
// logged. Any bytes give an answer; masking only ever shortens a value to "***".
#include "cloud/cloud_token_reply.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool withRefresh : {false, true}) {
        const auto reply = parseCloudTokenReply(text, withRefresh);
        if (reply) {
            expiryAfter(INT64_MAX - 1, reply->expiresInSeconds);
            expiryAfter(INT64_MIN + 1, reply->expiresInSeconds);
        }
    }
    const CloudLoginRecord record = readCloudLoginRecord(text);
    // The expiry survives being saved again.
    if (record.expire && readCloudLoginRecord(writeCloudLoginRecord("", "", "", *record.expire)).expire != record.expire)
        __builtin_trap();
    const std::string masked = maskCloudTokens(text);
    if (masked.size() > text.size() + 5 * (text.size() / 14 + 1))
        __builtin_trap();
    return 0;
}
