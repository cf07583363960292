#include "system/generic_map.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo::system {
namespace {

TEST(GenericMapTest, contains_only_the_exact_stored_type)
{
    GenericMap<std::string> map;
    map.set<int>("n", 5);
    EXPECT_TRUE(map.contains<int>("n"));
    EXPECT_FALSE(map.contains<long>("n"));
    EXPECT_FALSE(map.contains<int>("missing"));
    map.set<std::string>("n", "five");
    EXPECT_EQ(map.get<std::string>("n"), "five");
    EXPECT_EQ(map.size(), 1u);
}

TEST(GenericMapTest, copies_hold_their_own_values)
{
    GenericMap<std::string> map;
    map.set<int>("n", 1);
    GenericMap<std::string> copy = map;
    copy.get<int>("n") = 2;
    EXPECT_EQ(map.get<int>("n"), 1);
}

} // namespace
} // namespace vemo::system
