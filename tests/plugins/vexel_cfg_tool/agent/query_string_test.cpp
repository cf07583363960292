/*
 * Pins the percent-encoding of query components and the joining of encoded key=value pairs, in key
 * order, into one query string.
 */
#include "vexel_cfg_tool/agent/query_string.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

TEST(QueryString, components_keep_only_unreserved_bytes)
{
    EXPECT_EQ(encodeQueryComponent("a b"), "a%20b");
    EXPECT_EQ(encodeQueryComponent("x~y"), "x%7Ey");
    EXPECT_EQ(encodeQueryComponent("key_1.v-2"), "key_1.v-2");
    EXPECT_EQ(encodeQueryComponent("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(encodeQueryComponent("+/=&"), "%2B%2F%3D%26");
    // The explicit length keeps the zero byte; built from the bare literal the string would be
    // empty.
    EXPECT_EQ(encodeQueryComponent(std::string("\0", 1)), "%00");
}

TEST(QueryString, entries_in_sorted_order)
{
    EXPECT_EQ(buildQueryString({}), "");
    EXPECT_EQ(buildQueryString({{"b", "2"}, {"a", "x y"}}), "a=x%20y&b=2");
    EXPECT_EQ(buildQueryString({{"empty", ""}, {"z", "1"}}), "empty=&z=1");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
