/*
 * Checks word tables directly, without a record around them: which fallback each lenient rule
 * uses, when a wrong JSON type raises, and how flag tables treat bits or input they can't match.
 */
#include "system/codec/json_word_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::core {
namespace {

TEST(JsonWordTable, lenient_rules_fall_back_and_type_checked_refuses_non_strings) {
    static constexpr JsonWord list[] = {{0, "unknown"}, {1, "one"}, {2, "two"}};
    const JsonWordTable lenient(list, JsonWordRule::lenient);
    // The two trailing numbers are separate fallbacks: an unknown value is encoded as the word of
    // 1, and an unknown word is decoded as 2. Without them, both directions fall back to 0, as the
    // lenient table shows.
    const JsonWordTable checked(list, JsonWordRule::lenientTypeChecked, 1, 2);
    EXPECT_EQ(Json::Value("unknown"), lenient.encode(9));
    EXPECT_EQ(0, lenient.decode(Json::Value("three")));
    EXPECT_EQ(0, lenient.decode(Json::Value(1)));
    EXPECT_EQ(Json::Value("one"), checked.encode(9));
    EXPECT_EQ(2, checked.decode(Json::Value("three")));
    EXPECT_EQ(1, checked.decode(Json::Value("one")));
    EXPECT_THROW(checked.decode(Json::Value(1)), std::invalid_argument);
    // A null counts as a wrong type here, so an absent member would raise instead of taking the
    // fallback.
    EXPECT_THROW(checked.decode(Json::Value()), std::invalid_argument);
}

TEST(JsonWordTable, flag_words_of_no_bits_are_an_empty_array_and_non_arrays_read_as_none) {
    static constexpr JsonFlagWord list[] = {{0x1, "a"}, {0x4, "c"}, {0x2, "b"}};
    const JsonFlagWordTable table(list);
    // 0x8 matches none of the listed bits; the result is still an array, not null.
    EXPECT_EQ(Json::Value(Json::arrayValue), table.encode(0x8));
    EXPECT_EQ(0u, table.decode(Json::Value("a")));
}

} // namespace
} // namespace vemo::core
