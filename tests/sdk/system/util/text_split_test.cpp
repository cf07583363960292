/*
 * Checks splitting at a separator character, and joining, concatenating and repeating text.
 * Joining does not always undo a split, since the empty part after a final separator is dropped.
 */
#include "system/util/text_split.h"

#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

using Parts = std::vector<std::string>;

TEST(TextSplit, split_table)
{
    // maximum limits the number of parts, and the last part keeps the rest unsplit: "a,,b,,c" with
    // 2 and collapse gives "a" and "b,,c". Zero and -1 set no limit. collapse treats a run of
    // separators as one, but a leading separator still yields an empty first part.
    struct Case {
        const char* text;
        int32_t maximum;
        bool collapse;
        Parts parts;
    } const cases[] = {
        {"a,b,", 0, false, {"a", "b"}},
        {"", 0, false, {}},
        {"a,b,c", 2, false, {"a", "b,c"}},
        {"a,b,c", 1, false, {"a,b,c"}},
        {"a,b,c", -1, false, {"a", "b", "c"}},
        {"a,,b", 0, false, {"a", "", "b"}},
        {"a,,b", 0, true, {"a", "b"}},
        {",a", 0, false, {"", "a"}},
        {",a", 0, true, {"", "a"}},
        {",", 0, false, {""}},
        {"a,,,", 0, true, {"a"}},
        {"a,,b,,c", 2, true, {"a", "b,,c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split(c.text, ',', c.maximum, c.collapse), c.parts) << c.text << " max " << c.maximum;
}

TEST(TextSplit, split_and_trim_trims_every_part)
{
    EXPECT_EQ(splitAndTrim(" a , b ,c ", ','), (Parts{"a", "b", "c"}));
}

TEST(TextSplit, join_concat_and_repeat)
{
    EXPECT_EQ(join({}, ", "), "");
    EXPECT_EQ(join({"a"}, ", "), "a");
    EXPECT_EQ(join({"a", "", "b"}, ", "), "a, , b");
    EXPECT_EQ(joinChar({"a", "b"}, '.'), "a.b");
    EXPECT_EQ(concat({"ab", "c"}), "abc");
    EXPECT_EQ(repeat("ab", 3), "ababab");
    EXPECT_EQ(repeat("ab", 0), "");
    // A negative count gives empty text, just as zero does.
    EXPECT_EQ(repeat("ab", -2), "");
}

} // namespace
} // namespace vemo::system::util
