/*
 * Percent-encodes names and values and joins them into the text that the agent appends to a GET
 * address or sends as form fields. buildQueryString() encodes each part before adding "=" and "&",
 * so those characters inside a value cannot be taken for separators.
 */
#include "vexel_cfg_tool/agent/query_string.h"

namespace vemo::kairon::pilot_deck {
namespace {

bool unreserved(unsigned char byte)
{
    // Explicit ranges keep the result independent of the locale.
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte == '-' || byte == '.' || byte == '_';
}

} // namespace

std::string encodeQueryComponent(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside digits. As
        // unsigned it splits into 12 and 3 and gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (unreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0F];
        }
    }
    return encoded;
}

std::string buildQueryString(const std::map<std::string, std::string>& parameters)
{
    std::string query;
    for (const auto& [name, value] : parameters) {
        // Each entry adds at least "=", so an empty query means the first entry, even when its
        // name is empty.
        if (!query.empty())
            query += '&';
        query += encodeQueryComponent(name) + "=" + encodeQueryComponent(value);
    }
    return query;
}

} // namespace vemo::kairon::pilot_deck
