// JSON rules shared by every record of the diagnosis protocol: each value converts
// with its own codec (system/codec/json_codec.h: 64-bit integers as decimal text, a missing
// key reads as null), except that unsigned 64-bit text keeps the peers' reading of a
// leading '-' ("-1" is the largest value). Records list their members once, beside
// their type (VEMO_DIAGNOSIS_RECORD), which also gives them their codec.
#pragma once

#include "system/codec/json_record.h"

#include <json/json.h>

#include <cstdint>
#include <type_traits>

namespace vemo::system::util::diagnosis {

// The member rule of diagnosis records. An optional integer is written only when set
// and read only from a present signed 32-bit number.
struct JsonDiagnosisValue : vemo::core::JsonByCodec {
    template <typename F>
    void decode(const Json::Value& json, F& value) const
    {
        if constexpr (std::is_same_v<F, uint64_t>)
            value = vemo::core::decodeWrappingUInt64Text(json);
        else
            value = vemo::core::fromJson<F>(json);
    }
};

inline constexpr JsonDiagnosisValue diagnosisValue{};

// Writing is the codec's own; one name, so calls found by argument type stay unambiguous.
using vemo::core::toJson;

template <typename T>
T fromJson(const Json::Value& json)
{
    T out{};
    diagnosisValue.decode(json, out);
    return out;
}

} // namespace vemo::system::util::diagnosis

// A record's member table and codec, at global scope right after the type:
// VEMO_DIAGNOSIS_RECORD(Type, VEMO_DIAGNOSIS_FIELD(name), ...); each key is the member's own name.
#define VEMO_DIAGNOSIS_RECORD(Type, ...)                                                                     \
    VEMO_JSON_MEMBERS(Type, __VA_ARGS__)                                                                     \
    template <>                                                                                              \
    struct vemo::core::JsonCodec<Type> : vemo::core::JsonRecordCodec<Type> {};
#define VEMO_DIAGNOSIS_FIELD(name) member(#name, &Record::name, vemo::system::util::diagnosis::diagnosisValue)
