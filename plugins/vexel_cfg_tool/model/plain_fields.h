// The plain members of the device's base records: read only when present, with
// JsonCpp's signed or unsigned conversion (which throws on text, arrays, objects
// and out-of-range numbers) and stored in the field's width. A value that does
// not fit keeps its low-order bits, as the device stores it, and is logged at
// warning level so that the cut is never silent. Texts are cut to their buffer.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vemo::kairon::pilot_deck::detail {

void noteCutValue(const char* key, long long value, long long kept);

// The member, or null when absent; a node that is neither object nor null throws.
inline const Json::Value* presentMember(const Json::Value& node, const char* key)
{
    return node.find(key, key + std::char_traits<char>::length(key));
}

template <typename Field>
Field keepLowBits(const char* key, long long value)
{
    const Field kept = static_cast<Field>(value);
    if (static_cast<long long>(kept) != value)
        noteCutValue(key, value, static_cast<long long>(kept));
    return kept;
}

template <typename Field>
void readSignedField(const Json::Value& node, const char* key, Field& field)
{
    if (const Json::Value* member = presentMember(node, key))
        field = keepLowBits<Field>(key, member->asInt());
}

template <typename Field>
void readUnsignedField(const Json::Value& node, const char* key, Field& field)
{
    if (const Json::Value* member = presentMember(node, key))
        field = keepLowBits<Field>(key, member->asUInt());
}

void copyText(const Json::Value& value, char* buffer, std::size_t capacity);

template <std::size_t N>
void readTextField(const Json::Value& node, const char* key, char (&buffer)[N])
{
    if (const Json::Value* member = presentMember(node, key))
        copyText(*member, buffer, N);
}

} // namespace vemo::kairon::pilot_deck::detail
