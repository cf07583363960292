// Enumerations that travel as words, and bit sets that travel as word lists:
// the tables are plain data, one per type, read by the codecs on any thread.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <cstdint>

namespace vemo::core {

struct JsonWord {
    int32_t value;
    const char* word;
};

// strict: an unknown value or word, or a non-string, throws
//   std::invalid_argument("value");
// lenient: an unknown value writes the fallback word, an unknown word or a
//   non-string reads as the default value;
// lenientTypeChecked: lenient, but a non-string throws.
enum class JsonWordRule { strict, lenient, lenientTypeChecked };

class JsonWordTable {
public:
    // fallbackValue: whose word a lenient encoder writes for a value outside
    // the table; defaultValue: what a lenient decoder gives for a word outside it.
    template <size_t N>
    constexpr JsonWordTable(const JsonWord (&words)[N], JsonWordRule rule,
                            int32_t fallbackValue = 0, int32_t defaultValue = 0)
        : words_(words), count_(N), rule_(rule), fallbackValue_(fallbackValue),
          defaultValue_(defaultValue) {}

    Json::Value encode(int32_t value) const;
    int32_t decode(const Json::Value& json) const;
    // nullptr when the value has no word.
    const char* wordOf(int32_t value) const;

private:
    const JsonWord* words_;
    size_t count_;
    JsonWordRule rule_;
    int32_t fallbackValue_;
    int32_t defaultValue_;
};

struct JsonFlagWord {
    uint32_t bit;
    const char* word;
};

// A bit set as an array of the words of its set bits, lowest bit first; bits
// without a word are dropped. Decoding skips non-strings and unknown words, and
// a non-array reads as no bit.
class JsonFlagWordTable {
public:
    template <size_t N>
    constexpr explicit JsonFlagWordTable(const JsonFlagWord (&words)[N])
        : words_(words), count_(N) {}

    Json::Value encode(uint32_t flags) const;
    uint32_t decode(const Json::Value& json) const;

private:
    const JsonFlagWord* words_;
    size_t count_;
};

} // namespace vemo::core
