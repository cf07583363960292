/*
 * Linear searches over the table rows turn numbers into words and back. The first matching row
 * wins when a value or word is listed twice. The flag variant repeats the same search for each set
 * bit or array element.
 */
#include "system/codec/json_word_table.h"

#include <cstring>
#include <stdexcept>

namespace vemo::core {
namespace {

// The length test comes first, so memcmp stays inside both strings; [begin, end) carries its own
// length and may hold zero bytes.
bool sameWord(const char* word, const char* begin, const char* end) {
    const size_t length = static_cast<size_t>(end - begin);
    return std::strlen(word) == length && std::memcmp(word, begin, length) == 0;
}

} // namespace

const char* JsonWordTable::wordOf(int32_t value) const {
    for (size_t i = 0; i < count_; ++i) {
        if (words_[i].value == value) {
            return words_[i].word;
        }
    }
    return nullptr;
}

Json::Value JsonWordTable::encode(int32_t value) const {
    const char* word = wordOf(value);
    if (word == nullptr) {
        if (rule_ == JsonWordRule::strict) {
            throw std::invalid_argument("value");
        }
        word = wordOf(fallbackValue_);
    }
    // word is still null here when the fallback value has no row either; the result is then an
    // empty string.
    return Json::Value(word == nullptr ? "" : word);
}

int32_t JsonWordTable::decode(const Json::Value& json) const {
    if (!json.isString()) {
        if (rule_ == JsonWordRule::lenient) {
            return defaultValue_;
        }
        throw std::invalid_argument("value");
    }
    const char* begin = nullptr;
    const char* end = nullptr;
    // Borrows the value's own characters without a copy, so both pointers hold only while json
    // lives.
    json.getString(&begin, &end);
    for (size_t i = 0; i < count_; ++i) {
        if (sameWord(words_[i].word, begin, end)) {
            return words_[i].value;
        }
    }
    if (rule_ == JsonWordRule::strict) {
        throw std::invalid_argument("value");
    }
    return defaultValue_;
}

Json::Value JsonFlagWordTable::encode(uint32_t flags) const {
    Json::Value out(Json::arrayValue);
    // Shifting the top bit out of the unsigned value gives 0, which ends the loop after 32 rounds.
    // Flags 5 yields the word for 1, then the word for 4.
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
        if ((flags & bit) == 0) {
            continue;
        }
        for (size_t i = 0; i < count_; ++i) {
            if (words_[i].bit == bit) {
                out.append(words_[i].word);
                break;
            }
        }
    }
    return out;
}

uint32_t JsonFlagWordTable::decode(const Json::Value& json) const {
    uint32_t flags = 0;
    if (!json.isArray()) {
        return flags;
    }
    for (const Json::Value& element : json) {
        if (!element.isString()) {
            continue;
        }
        const char* begin = nullptr;
        const char* end = nullptr;
        element.getString(&begin, &end);
        for (size_t i = 0; i < count_; ++i) {
            if (sameWord(words_[i].word, begin, end)) {
                flags |= words_[i].bit;
                break;
            }
        }
    }
    return flags;
}

} // namespace vemo::core
