/*
 * Converts single values to and from JSON through overloads chosen by the C++ type. Values of up
 * to 32 bits, doubles and strings use JSON's own types, 64-bit integers travel as decimal text,
 * and byte vectors go through the core blob functions.
 */
#include "system/util/diagnosis/diagnosis_json.h"

#include "core/byte_blob.h"

#include <boost/lexical_cast.hpp>

namespace vemo::system::util::diagnosis {
namespace {

// Null reads as 0; anything but a string throws JsonCpp's asCString error; the text
// converts as boost::lexical_cast does (a "-" on unsigned text wraps modulo 2^64).
template <typename Integer>
Integer decodeDecimalText(const Json::Value& json)
{
    // Has to come before the string check, which would throw on null; a missing key reads as null
    // too.
    if (json.isNull())
        return 0;
    // Called only for its type check: asString alone would also turn a JSON number such as 5 into
    // "5" and accept it.
    json.asCString();
    return boost::lexical_cast<Integer>(json.asString());
}

} // namespace

Json::Value encodeValue(int32_t value) { return Json::Value(static_cast<Json::Int>(value)); }
Json::Value encodeValue(uint32_t value) { return Json::Value(static_cast<Json::UInt>(value)); }
Json::Value encodeValue(bool value) { return Json::Value(value); }
Json::Value encodeValue(double value) { return Json::Value(value); }
Json::Value encodeValue(const std::string& value) { return Json::Value(value); }
// Text keeps all digits: 9007199254740993 would become 9007199254740992 in a reader that holds
// numbers as doubles.
Json::Value encodeValue(int64_t value) { return Json::Value(std::to_string(value)); }
Json::Value encodeValue(uint64_t value) { return Json::Value(std::to_string(value)); }
Json::Value encodeValue(const std::vector<uint8_t>& bytes) { return vemo::core::encodeByteBlob(bytes); }

// JsonCpp throws when the number does not fit the target type.
void decodeValue(const Json::Value& json, int32_t& out) { out = json.asInt(); }
void decodeValue(const Json::Value& json, uint32_t& out) { out = json.asUInt(); }
void decodeValue(const Json::Value& json, bool& out) { out = json.asBool(); }
void decodeValue(const Json::Value& json, double& out) { out = json.asDouble(); }
void decodeValue(const Json::Value& json, std::string& out) { out = json.asString(); }
void decodeValue(const Json::Value& json, int64_t& out) { out = decodeDecimalText<int64_t>(json); }
void decodeValue(const Json::Value& json, uint64_t& out) { out = decodeDecimalText<uint64_t>(json); }
void decodeValue(const Json::Value& json, std::vector<uint8_t>& out) { out = vemo::core::decodeByteBlob(json); }

} // namespace vemo::system::util::diagnosis
