// JSON conversion rules shared by every record of the diagnosis protocol: numbers and
// strings convert as JsonCpp does, 64-bit integers travel as decimal text, a missing key
// reads as null. Records list their members once, in a member table of
// core/json_record.h whose rule is these value forms (VEMO_DIAGNOSIS_RECORD), and get
// toJson/fromJson.
#pragma once

#include "core/json_record.h"

#include <json/json.h>

#include <cstdint>
#include <string>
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

template <typename T>
Json::Value encodeValue(const std::vector<T>& values);
template <typename T>
void decodeValue(const Json::Value& json, std::vector<T>& out);
template <typename Record, typename = decltype(vemo::core::JsonMembers<Record>::list)>
Json::Value encodeValue(const Record& record);
template <typename Record, typename = decltype(vemo::core::JsonMembers<Record>::list)>
void decodeValue(const Json::Value& json, Record& out);
template <typename T>
Json::Value encodeValue(const vemo::message::Message<T>& message);
template <typename T>
void decodeValue(const Json::Value& json, vemo::message::Message<T>& out);

// The member rule of diagnosis records: the value forms above. An optional integer
// is written only when set and read only from a present signed 32-bit number.
struct JsonDiagnosisValue {
    template <typename F>
    Json::Value encode(const F& value) const
    {
        return encodeValue(value);
    }
    template <typename F>
    void decode(const Json::Value& json, F& value) const
    {
        decodeValue(json, value);
    }
    template <typename F>
    bool fits(const Json::Value& json) const
    {
        return vemo::core::JsonOptionalFit<F>::fits(json);
    }
};

inline constexpr JsonDiagnosisValue diagnosisValue{};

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
    return vemo::core::encodeRecord(record);
}

template <typename Record, typename>
void decodeValue(const Json::Value& json, Record& out)
{
    out = vemo::core::decodeRecord<Record>(json);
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

// A record's member table, at global scope: VEMO_DIAGNOSIS_RECORD(Type, VEMO_DIAGNOSIS_FIELD(name), ...);
// each key is the member's own name.
#define VEMO_DIAGNOSIS_RECORD(Type, ...) VEMO_JSON_MEMBERS(Type, __VA_ARGS__)
#define VEMO_DIAGNOSIS_FIELD(name) member(#name, &Record::name, vemo::system::util::diagnosis::diagnosisValue)
