/*
 * Converts device ids between 16 bytes and hexadecimal text; the JSON codec passes its string
 * through the same two functions. Parsing moves one cursor over the text, and a mismatch at any
 * point ends in the same exception.
 */
#include "core/device_id.h"

#include <boost/uuid/uuid_io.hpp>

#include <stdexcept>

namespace vemo::core {
namespace {

[[noreturn]] void invalid() { throw std::runtime_error("invalid uuid string"); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    invalid();
}

} // namespace

std::string deviceIdToText(const boost::uuids::uuid& id) { return boost::uuids::to_string(id); }

boost::uuids::uuid deviceIdFromText(const std::string& text) {
    size_t pos = 0;
    const bool braced = !text.empty() && text[0] == '{';
    if (braced) {
        ++pos;
    }
    bool dashed = false;
    boost::uuids::uuid id{};
    for (size_t i = 0; i < 16; ++i) {
        // A dash after the fourth byte settles the form: dashes are then required before bytes 4,
        // 6, 8 and 10, so "01234567-89abcdef" is refused at byte 6. Without it, a later dash fails
        // as a hex digit.
        if (i == 4 && pos < text.size() && text[pos] == '-') {
            dashed = true;
        }
        if (dashed && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (pos >= text.size() || text[pos] != '-') {
                invalid();
            }
            ++pos;
        }
        // Both digits must exist before they are indexed.
        if (pos + 2 > text.size()) {
            invalid();
        }
        id.data[i] = static_cast<uint8_t>(hexDigit(text[pos]) * 16 + hexDigit(text[pos + 1]));
        pos += 2;
    }
    if (braced) {
        if (pos >= text.size() || text[pos] != '}') {
            invalid();
        }
        ++pos;
    }
    if (pos != text.size()) {
        invalid();
    }
    return id;
}

} // namespace vemo::core

Json::Value vemo::core::JsonCodec<boost::uuids::uuid>::encode(const boost::uuids::uuid& id) {
    return Json::Value(deviceIdToText(id));
}

boost::uuids::uuid vemo::core::JsonCodec<boost::uuids::uuid>::decode(const Json::Value& json) {
    return deviceIdFromText(json.asString());
}
