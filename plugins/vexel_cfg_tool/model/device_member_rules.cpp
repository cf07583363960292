/*
 * Logs numbers that lost high-order bits and copies JSON text into fixed buffers.
 */
#include "vexel_cfg_tool/model/device_member_rules.h"

#include "system/config/config_report.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vemo::kairon::pilot_deck::detail {

void noteCutValue(const char* key, long long value, long long kept)
{
    system::config::configLogger().warn("Field %s: %lld does not fit, kept as %lld", key, value, kept);
}

void copyText(const Json::Value& value, char* buffer, std::size_t capacity)
{
    const std::string text = value.asString();
    // One byte is reserved for the terminator, so capacity must be at least 1; with 5, "abcdef" is
    // kept as "abcd".
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

} // namespace vemo::kairon::pilot_deck::detail
