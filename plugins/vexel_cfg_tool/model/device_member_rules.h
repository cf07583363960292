// Member rules for the device's base records (device_config_members.h), read by
// the configuration reader's walker (system/config/config_members.h). A plain
// member is read only when present, with JsonCpp's signed or unsigned conversion
// (which throws on text, arrays, objects and out-of-range numbers), and stored in
// the field's width. A value that does not fit keeps its low-order bits, as the
// device stores it, and is logged at warning level so that the cut is never
// silent. Texts are cut to their buffer. Any thread.
#pragma once

#include "system/codec/json_record.h"

#include <cstddef>
#include <cstdint>

namespace vemo::kairon::pilot_deck {

namespace detail {

void noteCutValue(const char* key, long long value, long long kept);
void copyText(const Json::Value& value, char* buffer, std::size_t capacity);

template <typename Field>
Field keepLowBits(const char* key, long long value)
{
    const Field kept = static_cast<Field>(value);
    if (static_cast<long long>(kept) != value)
        noteCutValue(key, value, static_cast<long long>(kept));
    return kept;
}

} // namespace detail

// Signed (asInt) or unsigned (asUInt) reading. A list field takes the first
// elements of an array; an object with members throws, other kinds have none.
template <bool isUnsigned>
struct DeviceBits {
    static long long number(const Json::Value& json)
    {
        if constexpr (isUnsigned)
            return json.asUInt();
        else
            return json.asInt();
    }

    template <typename F>
    bool read(const Json::Value& record, const char* key, F& field) const
    {
        if (const Json::Value* found = core::findMember(record, key))
            field = detail::keepLowBits<F>(key, number(*found));
        return true;
    }
    template <typename E, std::size_t N>
    bool read(const Json::Value& record, const char* key, E (&field)[N]) const
    {
        const Json::Value* found = core::findMember(record, key);
        if (found == nullptr)
            return true;
        // Iterating would take an object's members as if they were a list: read
        // as a number, it throws as every value of the wrong kind does.
        if (found->isObject() && !found->empty())
            number(*found);
        if (!found->isArray())
            return true;
        std::size_t taken = 0;
        for (auto it = found->begin(); it != found->end() && taken < N; ++it, ++taken)
            field[taken] = detail::keepLowBits<E>(key, number(*it));
        return true;
    }
    template <typename F>
    Json::Value encode(F value) const { return Json::Value(value); }
};

struct DeviceText {
    template <std::size_t N>
    bool read(const Json::Value& record, const char* key, char (&buffer)[N]) const
    {
        if (const Json::Value* found = core::findMember(record, key))
            detail::copyText(*found, buffer, N);
        return true;
    }
};

inline constexpr DeviceBits<false> signedBits{};
inline constexpr DeviceBits<true> unsignedBits{};
inline constexpr DeviceText textBuffer{};

} // namespace vemo::kairon::pilot_deck
