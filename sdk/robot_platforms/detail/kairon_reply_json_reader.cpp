#include "robot_platforms/detail/kairon_reply_json_reader.h"

#if defined(__SSE2__)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <locale.h>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

// JsonCpp's Reader throws (and so refuses) at a value this deep, the root being 0.
constexpr std::size_t jsonCppDepthLimit = 1000;

// Numbers come as their text, so they take exactly the type and value JsonCpp's
// Reader gives them: integers up to 2^31 - 1 as int, then up to 2^64 - 1 as
// unsigned, negative ones down to -2^63 as int; everything else as the C
// library's conversion in the "C" locale, which refuses what overflows.
bool decodeNumber(const char* text, std::size_t length, Json::Value& out)
{
    const bool integral =
        std::find_if(text, text + length, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == text + length;
    if (integral) {
        const bool negative = text[0] == '-';
        const uint64_t limit = negative ? uint64_t(1) << 63 : std::numeric_limits<uint64_t>::max();
        uint64_t magnitude = 0;
        bool fits = true;
        for (std::size_t i = negative ? 1 : 0; i < length && fits; ++i) {
            const auto digit = static_cast<uint64_t>(text[i] - '0');
            fits = magnitude <= (limit - digit) / 10;
            magnitude = magnitude * 10 + digit;
        }
        if (fits) {
            if (negative)
                out = Json::Value(magnitude == limit ? std::numeric_limits<Json::Int64>::min()
                                                     : -static_cast<Json::Int64>(magnitude));
            else if (magnitude <= static_cast<uint64_t>(std::numeric_limits<Json::Int>::max()))
                out = Json::Value(static_cast<Json::Int64>(magnitude));
            else
                out = Json::Value(static_cast<Json::UInt64>(magnitude));
            return true;
        }
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy(text, length);
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, cLocale);
    if (end != copy.c_str() + copy.size() || std::isinf(value))
        return false;
    out = Json::Value(value);
    return true;
}

// RapidJSON's events turned into one Json::Value, in place.
class ValueBuilder {
public:
    using Ch = char;
    using SizeType = rapidjson::SizeType;

    // Restorable: the text has no escapes, and the quotes can be put back.
    ValueBuilder(Json::Value& root, bool restorable) : root_(root), restorable_(restorable) {}

    bool Null() { return place(Json::Value()) != nullptr; }
    bool Bool(bool b) { return place(Json::Value(b)) != nullptr; }
    // Numbers arrive as text only (RawNumber).
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const Ch* text, SizeType length, bool)
    {
        Json::Value number;
        return decodeNumber(text, length, number) && place(std::move(number)) != nullptr;
    }
    bool String(const Ch* text, SizeType length, bool)
    {
        noteEnd(text, length);
        return place(Json::Value(text, text + length)) != nullptr;
    }
    bool Key(const Ch* text, SizeType length, bool)
    {
        noteEnd(text, length);
        key_.assign(text, length);
        return true;
    }
    bool StartObject() { return open(Json::objectValue); }
    bool EndObject(SizeType) { return close(); }
    bool StartArray() { return open(Json::arrayValue); }
    bool EndArray(SizeType) { return close(); }

    // Reading in place ends each string with a NUL where its closing quote was
    // (nothing else moves while the text has no escapes): put the quotes back.
    void restoreText()
    {
        for (char* end : ends_)
            *end = '"';
    }

private:
    // Where the value now lives; null past the depth limit.
    Json::Value* place(Json::Value&& value)
    {
        if (open_.size() >= jsonCppDepthLimit)
            return nullptr;
        if (open_.empty())
            return &(root_ = std::move(value));
        Json::Value& container = *open_.back();
        if (container.isArray())
            return &container.append(std::move(value));
        return &(container[key_] = std::move(value));  // a repeated key keeps the last value, as JsonCpp does
    }

    bool open(Json::ValueType type)
    {
        Json::Value* container = place(Json::Value(type));
        if (container == nullptr)
            return false;
        open_.push_back(container);
        return true;
    }

    bool close()
    {
        open_.pop_back();
        return true;
    }

    void noteEnd(const Ch* text, SizeType length)
    {
        if (restorable_)
            ends_.push_back(const_cast<char*>(text) + length);
    }

    Json::Value& root_;
    bool restorable_;
    std::vector<Json::Value*> open_;  // containers being filled; JsonCpp keeps members at fixed addresses
    std::string key_;
    std::vector<char*> ends_;
};

// In place, recursively (the builder stops it at the depth limit): RapidJSON then
// needs no stack of its own. It takes only standard JSON text, and all of it
// (trailing bytes other than white space fail): what it accepts, JsonCpp reads
// the same way.
constexpr unsigned rapidJsonFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

bool readInPlace(char* text, Json::Value& value, bool restorable)
{
    ValueBuilder builder(value, restorable);
    rapidjson::InsituStringStream stream(text);
    if (!rapidjson::Reader().Parse<rapidJsonFlags>(stream, builder).IsError())
        return true;
    builder.restoreText();
    return false;
}

bool readWithJsonCpp(const char* text, std::size_t size, Json::Value& value)
{
    try {
        Json::Reader reader;
        return reader.parse(text, text + size, value, false);
    } catch (const std::exception&) {
        return false;  // nesting beyond the reader's stack limit
    }
}

} // namespace

bool readReplyJson(char* text, std::size_t size, Json::Value& value)
{
    text[size] = '\0';
    // Escapes make reading in place move bytes, which could not be put back: then
    // a copy is read and the text stays as it was.
    const bool escaped = std::memchr(text, '\\', size) != nullptr;
    if (escaped) {
        std::vector<char> copy(text, text + size + 1 + replyJsonPadding);
        if (readInPlace(copy.data(), value, false))
            return true;
    } else if (readInPlace(text, value, true)) {
        return true;
    }
    value = Json::Value();
    return readWithJsonCpp(text, size, value);
}

} // namespace vemo::robot_platforms::detail
