#include "system/config/config_writers.h"

#include "core/geometry_config.h"

#include <gtest/gtest.h>

namespace vemo::system::config {
namespace {

TEST(ConfigWriters, integers_beyond_32_bits_become_decimal_text)
{
    EXPECT_EQ(toConfigJson(std::int64_t{2147483647}), Json::Value(2147483647));
    EXPECT_EQ(toConfigJson(std::int64_t{2147483648}), Json::Value("2147483648"));
    EXPECT_EQ(toConfigJson(std::int64_t{-2147483649}), Json::Value("-2147483649"));
    EXPECT_EQ(toConfigJson(std::uint64_t{4294967295u}), Json::Value(4294967295u));
    EXPECT_TRUE(toConfigJson(std::uint64_t{4294967295u}).isUInt());
    EXPECT_EQ(toConfigJson(std::uint64_t{4294967296u}), Json::Value("4294967296"));
}

TEST(ConfigWriters, scalars_and_lists_keep_their_json_types)
{
    EXPECT_TRUE(toConfigJson(true).isBool());
    EXPECT_TRUE(toConfigJson(std::uint16_t{65535}).isInt());
    EXPECT_EQ(toConfigJson(std::uint16_t{65535}).asInt(), 65535);
    EXPECT_TRUE(toConfigJson(0.5f).isDouble());
    EXPECT_EQ(toConfigJson(std::string("x")), Json::Value("x"));
    const Json::Value list = toConfigJson(std::vector<std::string>{"a", "b"});
    ASSERT_TRUE(list.isArray());
    EXPECT_EQ(list[1], Json::Value("b"));
    EXPECT_TRUE(toConfigJson(std::vector<bool>{}).isArray());
}

TEST(ConfigWriters, set_child_replaces_an_old_member)
{
    Json::Value node(Json::objectValue);
    setConfigChild("k", std::int32_t{1}, node);
    setConfigChild("k", std::string("two"), node);
    EXPECT_EQ(node["k"], Json::Value("two"));
    EXPECT_EQ(node.size(), 1u);
}

TEST(ConfigWriters, comments_get_their_markers)
{
    struct Case {
        const char* text;
        bool singleLine;
        const char* expected;
    };
    const Case cases[] = {
        {"", true, ""},           {"note", true, "// note"},     {"// x", true, "// x"},
        {"/* x */", true, "/* x */"}, {"note", false, "//\n// note"}, {"", false, "//\n"},
        {"//\nkept", false, "//\nkept"}, {"  // x", false, "//\n  // x"}, {"   ", false, "//\n   "},
        {"/", true, "// /"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toConfigComment(c.text, c.singleLine), c.expected) << c.text;
    EXPECT_FALSE(isConfigComment("/"));
    EXPECT_TRUE(isConfigComment("/*"));
}

TEST(ConfigWriters, pose_and_rectangle_write_every_member_as_a_real)
{
    core::Pose pose;
    pose.x = 1.5;
    pose.roll = -2;
    const Json::Value node = toConfigJson(pose);
    EXPECT_EQ(node.getMemberNames(), (std::vector<std::string>{"pitch", "roll", "x", "y", "yaw", "z"}));
    EXPECT_EQ(node["x"].asDouble(), 1.5);
    EXPECT_TRUE(node["y"].isDouble());
    EXPECT_EQ(node["roll"].asDouble(), -2);
    const Json::Value rectangle = toConfigJson(core::RectangleF(1, 2, 3.5f, 4));
    EXPECT_EQ(rectangle["width"].asDouble(), 3.5);
    EXPECT_EQ(rectangle.size(), 4u);
}

} // namespace
} // namespace vemo::system::config
