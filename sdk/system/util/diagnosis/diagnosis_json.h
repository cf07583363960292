// JSON conversion rules shared by every record of the diagnosis protocol: numbers and
// strings convert as JsonCpp does, 64-bit integers travel as decimal text, a missing key
// reads as null. Records list their members once (RecordFields) and get toJson/fromJson.
#pragma once

#include <boost/optional.hpp>

#include <json/json.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace vemo::message {
template <typename T> struct Message;
}

namespace vemo::system::util::diagnosis {

Json::Value encodeValue(int32_t value);
Json::Value encodeValue(uint32_t value);
Json::Value encodeValue(bool value);
Json::Value encodeValue(double value);
Json::Value encodeValue(const std::string& value);
Json::Value encodeValue(int64_t value);  // decimal text
Json::Value encodeValue(uint64_t value); // decimal text
Json::Value encodeValue(const std::vector<uint8_t>& bytes); // byte blob

void decodeValue(const Json::Value& json, int32_t& out);
void decodeValue(const Json::Value& json, uint32_t& out);
void decodeValue(const Json::Value& json, bool& out);
void decodeValue(const Json::Value& json, double& out);
void decodeValue(const Json::Value& json, std::string& out);
void decodeValue(const Json::Value& json, int64_t& out);
void decodeValue(const Json::Value& json, uint64_t& out);
void decodeValue(const Json::Value& json, std::vector<uint8_t>& out);

// A record's members: specialise with `static auto fields()` returning a tuple of field().
template <typename Record> struct RecordFields;

template <typename Record, typename Member>
struct Field {
    const char* key;
    Member Record::*member;
};

// The key is the member's own name: VEMO_DIAGNOSIS_FIELD(ReadRequest, timeoutInMs).
#define VEMO_DIAGNOSIS_FIELD(record, name) field(#name, &record::name)

template <typename Record, typename Member>
constexpr Field<Record, Member> field(const char* key, Member Record::*member)
{
    return {key, member};
}

template <typename T>
Json::Value encodeValue(const std::vector<T>& values);
template <typename T>
void decodeValue(const Json::Value& json, std::vector<T>& out);
template <typename Record, typename = decltype(RecordFields<Record>::fields())>
Json::Value encodeValue(const Record& record);
template <typename Record, typename = decltype(RecordFields<Record>::fields())>
void decodeValue(const Json::Value& json, Record& out);
template <typename T>
Json::Value encodeValue(const vemo::message::Message<T>& message);
template <typename T>
void decodeValue(const Json::Value& json, vemo::message::Message<T>& out);

template <typename T>
void writeMember(Json::Value& out, const char* key, const T& value)
{
    out[key] = encodeValue(value);
}

// Optional members are written only when set.
inline void writeMember(Json::Value& out, const char* key, const boost::optional<int32_t>& value)
{
    if (value)
        out[key] = Json::Value(static_cast<Json::Int>(*value));
}

template <typename T>
void readMember(const Json::Value& in, const char* key, T& value)
{
    decodeValue(in[key], value);
}

// Optional members are set only when present and within the signed 32-bit range;
// anything else leaves them unset without an error.
inline void readMember(const Json::Value& in, const char* key, boost::optional<int32_t>& value)
{
    const Json::Value& member = in[key];
    if (in.isMember(key) && member.isInt())
        value = member.asInt();
}

template <typename T>
Json::Value encodeValue(const std::vector<T>& values)
{
    Json::Value out(Json::arrayValue);
    for (const T& value : values)
        out.append(encodeValue(value));
    return out;
}

// Element by element: null and scalars give an empty list, a non-empty object throws.
template <typename T>
void decodeValue(const Json::Value& json, std::vector<T>& out)
{
    out.clear();
    for (Json::ArrayIndex i = 0; i < json.size(); ++i) {
        out.emplace_back();
        decodeValue(json[i], out.back());
    }
}

template <typename Record, typename>
Json::Value encodeValue(const Record& record)
{
    Json::Value out(Json::objectValue);
    std::apply([&](const auto&... f) { (writeMember(out, f.key, record.*(f.member)), ...); },
               RecordFields<Record>::fields());
    return out;
}

template <typename Record, typename>
void decodeValue(const Json::Value& json, Record& out)
{
    std::apply([&](const auto&... f) { (readMember(json, f.key, out.*(f.member)), ...); },
               RecordFields<Record>::fields());
}

template <typename T>
Json::Value toJson(const T& value)
{
    return encodeValue(value);
}

template <typename T>
T fromJson(const Json::Value& json)
{
    T out{};
    decodeValue(json, out);
    return out;
}

} // namespace vemo::system::util::diagnosis
