/*
 * Tests dotted paths into JSON documents: splitting a path into keys, then finding, making and
 * removing the member it names. Finding and removing treat a path that leads nowhere as an
 * ordinary result, whereas making one creates the missing objects on the way. The empty path has
 * its own meaning in each.
 */
#include "vexel_cfg_tool/helpers/json_path.h"

#include "support/json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(JsonPath, splits_at_every_dot)
{
    EXPECT_THAT(splitJsonPath(""), IsEmpty());
    // One empty key at the end is dropped, but those at the start or in the middle stay.
    EXPECT_THAT(splitJsonPath("a.b."), ElementsAre("a", "b"));
    EXPECT_THAT(splitJsonPath("a..b"), ElementsAre("a", "", "b"));
    EXPECT_THAT(splitJsonPath(".a"), ElementsAre("", "a"));
}

TEST(JsonPath, finds_only_members_of_objects)
{
    const Json::Value doc = parseJson(R"({"a": {"b": 1, "n": null}, "x": 1})");
    ASSERT_NE(jsonValueAtPath(doc, "a.b"), nullptr);
    EXPECT_EQ(jsonValueAtPath(doc, "a.b")->asInt(), 1);
    // A member holding null is found; a null pointer means there is no such member.
    ASSERT_NE(jsonValueAtPath(doc, "a.n"), nullptr);
    for (const char* path : {"a.c", "a.b.c", "", "x.b", "a.n.z"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(jsonValueAtPath(doc, path), nullptr);
    }
}

TEST(JsonPath, makes_missing_members)
{
    Json::Value root;
    Json::Value& made = makeJsonValueAtPath(root, "a.b");
    EXPECT_TRUE(made.isNull());
    made = 4;
    EXPECT_EQ(compactJson(root), R"({"a":{"b":4}})");
    // With no keys to follow, the result is the root itself, not a copy.
    EXPECT_EQ(&makeJsonValueAtPath(root, ""), &root);
    // "b" holds the number 4 by now, and a number can't take members.
    EXPECT_THROW(makeJsonValueAtPath(root, "a.b.c"), Json::LogicError);
}

TEST(JsonPath, removes_present_members_only)
{
    Json::Value doc = parseJson(R"({"a": {"b": 1, "c": 2}, "x": 3})");
    EXPECT_TRUE(removeJsonValueAtPath(doc, "a.b"));
    EXPECT_EQ(compactJson(doc), R"({"a":{"c":2},"x":3})");
    for (const char* path : {"a.x", "", "x.y", "q.c"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(removeJsonValueAtPath(doc, path));
    }
    EXPECT_EQ(compactJson(doc), R"({"a":{"c":2},"x":3})");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
