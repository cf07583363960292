/*
 * Defines the codecs of scalars, strings, raw JSON and byte blobs, on which the container and
 * record codecs in the headers build. 64-bit integers travel as decimal text, floats through
 * jsonNumber and blobs through the byte blob functions; the others use JsonCpp's own conversions.
 * The helpers at the end serve int-keyed maps and wrapped unsigned text.
 */
#include "system/codec/json_codec.h"

#include "system/codec/byte_blob.h"

#include <boost/lexical_cast.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Null (a missing key) reads as 0; anything but a string is refused by asCString.
template <typename Int, bool wrapNegative = false>
Int decodeDecimalText(const Json::Value& json) {
    // Tested first because asCString throws on null, which is what the record decoder passes for
    // an absent key.
    if (json.isNull()) {
        return 0;
    }
    const char* text = json.asCString();
    // lexical_cast would wrap "-1" to the largest unsigned value; refused unless that wrap is asked for.
    if (std::is_unsigned<Int>::value && !wrapNegative && text[0] == '-') {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(Int));
    }
    // The whole text must be a number in range: "12x" and "" throw, while "-1" with wrapNegative
    // gives 18446744073709551615.
    return boost::lexical_cast<Int>(text);
}

} // namespace

using vemo::core::JsonCodec;

Json::Value vemo::core::jsonNumber(float value) {
    if (!std::isfinite(value)) {
        return Json::Value(static_cast<double>(value));
    }
    char text[32];
    // to_chars writes no terminating NUL, so the parse must end at written.ptr. 0.1f becomes "0.1"
    // and then the double 0.1, not 0.10000000149011612.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = 0;
    std::from_chars(text, written.ptr, widened);
    return Json::Value(widened);
}

Json::Value JsonCodec<bool>::encode(const bool& value) { return Json::Value(value); }
bool JsonCodec<bool>::decode(const Json::Value& json) { return json.asBool(); }

Json::Value JsonCodec<int32_t>::encode(const int32_t& value) { return Json::Value(value); }
int32_t JsonCodec<int32_t>::decode(const Json::Value& json) { return json.asInt(); }

Json::Value JsonCodec<uint32_t>::encode(const uint32_t& value) { return Json::Value(value); }
uint32_t JsonCodec<uint32_t>::decode(const Json::Value& json) { return json.asUInt(); }

Json::Value JsonCodec<int64_t>::encode(const int64_t& value) { return Json::Value(std::to_string(value)); }
int64_t JsonCodec<int64_t>::decode(const Json::Value& json) { return decodeDecimalText<int64_t>(json); }

Json::Value JsonCodec<uint64_t>::encode(const uint64_t& value) { return Json::Value(std::to_string(value)); }
uint64_t JsonCodec<uint64_t>::decode(const Json::Value& json) { return decodeDecimalText<uint64_t>(json); }

Json::Value JsonCodec<float>::encode(const float& value) { return vemo::core::jsonNumber(value); }
float JsonCodec<float>::decode(const Json::Value& json) { return static_cast<float>(json.asDouble()); }

Json::Value JsonCodec<double>::encode(const double& value) { return Json::Value(value); }
double JsonCodec<double>::decode(const Json::Value& json) { return json.asDouble(); }

Json::Value JsonCodec<std::string>::encode(const std::string& value) { return Json::Value(value); }
std::string JsonCodec<std::string>::decode(const Json::Value& json) { return json.asString(); }

Json::Value JsonCodec<Json::Value>::encode(const Json::Value& value) { return value; }
Json::Value JsonCodec<Json::Value>::decode(const Json::Value& json) { return json; }

Json::Value JsonCodec<std::vector<uint8_t>>::encode(const std::vector<uint8_t>& value) {
    return vemo::core::encodeByteBlob(value);
}
// Null is not a string, so it throws here, whereas the number codecs read it as 0.
std::vector<uint8_t> JsonCodec<std::vector<uint8_t>>::decode(const Json::Value& json) {
    return vemo::core::decodeByteBlob(json);
}

namespace vemo::core {

bool parseIntMapKey(const std::string& name, int32_t& key) {
    const size_t first = (!name.empty() && (name[0] == '-' || name[0] == '+')) ? 1 : 0;
    if (first == name.size()) {
        return false;
    }
    // strtoll alone would accept leading spaces and ignore trailing junk, so the digits are
    // checked first.
    for (size_t i = first; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return false;
        }
    }
    // Out-of-range text saturates like strtoll; the 32-bit truncation follows.
    const long long value = std::strtoll(name.c_str(), nullptr, 10);
    // Keeps the low 32 bits: "4294967297" gives 1 and "2147483648" gives -2147483648. Different
    // names can thus share a key, and the map decoder keeps the value it meets last.
    key = static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
    return true;
}

std::string formatIntMapKey(int32_t key) {
    // The longest text, "-2147483648", takes 12 bytes with its NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%d", key);
    return text;
}

uint64_t decodeWrappingUInt64Text(const Json::Value& json) {
    return decodeDecimalText<uint64_t, true>(json);
}

} // namespace vemo::core
