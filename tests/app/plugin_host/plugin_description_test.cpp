/*
 * Checks how the JSON text of a plug-in description becomes a plug-in record with its revision.
 * The tests feed literal texts to the parser and read two answers: whether the text was JSON at
 * all, and a record pointer that stays null when no usable plug-in was described. Between them
 * they fix which members are required, which are dropped quietly when malformed, and how numbers
 * are narrowed to integers.
 */
#include "plugin_host/plugin_description.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using testing::ElementsAre;
using testing::Pair;
using vemo::kairon::pilot_deck::PluginDescription;
using vemo::kairon::pilot_deck::parsePluginDescription;

// The parser takes a begin and an end pointer, so the length comes from the string and an empty
// text is an empty range.
PluginDescription parse(const std::string& text)
{
    return parsePluginDescription(text.data(), text.data() + text.size());
}

TEST(PluginDescriptionTest, full_description_fills_the_record_and_its_revision)
{
    // One text carries many edge cases: a block comment, a dependency with an empty key, one with
    // a number for its version, the key "a" in both dependency maps, and icons with a missing
    // scale or a width beyond int.
    const auto read = parse(R"({
        /* comments are allowed */
        "id": "pilotdeck.plugin.poi", "name": "Kairon Points", "version": "1.2 20240101",
        "author": {"name": "Ann", "email": "ann@example.org"}, "category": "maps",
        "isPublic": true, "description": "d", "releaseNote": "r", "packageHash": "ab",
        "minApiVersion": 6000, "maxApiVersion": 7000.5,
        "dependencies": {"a": "1.0", "": "2.0", "n": 2},
        "pluginDependencies": {"a": "2.0", "b": "1.1"},
        "icons": [{"name": "small", "width": 16, "height": 16, "scaleFactor": 1},
                  {"name": "no scale", "width": 32, "height": 32},
                  {"name": "huge", "width": 1e10, "height": 1, "scaleFactor": 1},
                  {"name": "big", "width": 64.9, "height": 64, "scaleFactor": 2.5}]
    })");
    ASSERT_TRUE(read.isJson);
    ASSERT_NE(read.record, nullptr);
    const auto& record = *read.record;
    EXPECT_EQ(record.id, "pilotdeck.plugin.poi");
    EXPECT_EQ(record.name, "Kairon Points");
    EXPECT_EQ(record.author, "Ann");
    EXPECT_EQ(record.email, "ann@example.org");
    EXPECT_EQ(record.category, "maps");
    EXPECT_TRUE(record.isPublic);
    EXPECT_EQ(record.description, "d");
    // Where the plug-in lies and what loads it are not part of the text, so the parser leaves both
    // unset.
    EXPECT_TRUE(record.localPath.empty());
    EXPECT_EQ(record.loader, nullptr);
    ASSERT_NE(record.version, nullptr);
    const auto& revision = *record.version;
    EXPECT_EQ(revision.id, "pilotdeck.plugin.poi");
    EXPECT_EQ(revision.version, "1.2 20240101");
    EXPECT_EQ(revision.releaseNote, "r");
    EXPECT_EQ(revision.packageHash, "ab");
    EXPECT_EQ(revision.minApiVersion, 6000);
    // Fractions are cut off, not rounded: 7000.5 gives 7000 here, and the icon width 64.9 gives 64
    // below.
    EXPECT_EQ(revision.maxApiVersion, 7000);
    // Both maps are merged and "dependencies" wins, so "a" stays "1.0" and not "2.0". The entries
    // "" and "n" are dropped without failing the record.
    EXPECT_THAT(revision.dependencies, ElementsAre(Pair("a", "1.0"), Pair("b", "1.1")));
    // Two of the four icons remain, in their order in the text: "no scale" lacks its factor and
    // the width of "huge", 1e10, does not fit an int.
    ASSERT_EQ(revision.icons.size(), 2u);
    EXPECT_EQ(revision.icons[0].name, "small");
    EXPECT_EQ(revision.icons[1].name, "big");
    EXPECT_EQ(revision.icons[1].width, 64);
    EXPECT_DOUBLE_EQ(revision.icons[1].scaleFactor, 2.5);
}

TEST(PluginDescriptionTest, members_of_the_wrong_type_count_as_absent)
{
    const auto read = parse(R"({"id": "x", "name": "X", "version": "1", "isPublic": "true",
                               "author": "Ann", "category": 3, "minApiVersion": "7000", "icons": {}})");
    ASSERT_NE(read.record, nullptr);
    EXPECT_FALSE(read.record->isPublic);
    EXPECT_TRUE(read.record->author.empty());
    EXPECT_TRUE(read.record->category.empty());
    // The string "7000" is not converted; it gives the same 0 as the absent maximum.
    EXPECT_EQ(read.record->version->minApiVersion, 0);
    EXPECT_EQ(read.record->version->maxApiVersion, 0);
}

TEST(PluginDescriptionTest, api_bounds_outside_the_int_range_admit_no_host)
{
    const auto read = parse(R"({"id": "x", "name": "X", "version": "1", "minApiVersion": -1e12,
                               "maxApiVersion": 4294967296})");
    ASSERT_NE(read.record, nullptr);
    // Clamping to the near end would be wrong here: -1e12 would turn into a minimum that admits
    // everyone. Instead the minimum goes to the largest int and the maximum to the smallest, a
    // range no version lies in. 4294967296 is 2^32, which a plain 32-bit cut would make 0.
    EXPECT_EQ(read.record->version->minApiVersion, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(read.record->version->maxApiVersion, std::numeric_limits<int32_t>::min());
}

TEST(PluginDescriptionTest, texts_that_describe_no_plugin)
{
    // The flag separates valid JSON that describes no plug-in, such as an array, null or a missing
    // id, from text that cannot be parsed, such as an unclosed object or nothing at all.
    struct Case {
        const char* text;
        bool isJson;
    };
    const Case cases[] = {
        {R"({"name": "X", "version": "1"})", true},
        {R"({"id": "", "name": "X", "version": "1"})", true},
        {R"({"id": "x", "version": "1"})", true},
        {R"({"id": "x", "name": "X"})", true},
        {R"({"id": "x", "name": "X", "version": 1})", true},
        {R"(["x"])", true},
        {"null", true},
        {"\"text\"", true},
        {R"({"id": "x", "name": "X", "version": "1")", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const auto read = parse(c.text);
        EXPECT_EQ(read.isJson, c.isJson) << c.text;
        EXPECT_EQ(read.record, nullptr) << c.text;
    }
}

} // namespace
