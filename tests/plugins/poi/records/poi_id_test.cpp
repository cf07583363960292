// The POI id rule and the form of new ids.
#include "poi/records/poi_id.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace vemo::kairon::pilot_deck {
namespace {

// Pins which bytes an id may hold, the exact refusal text and the shape of generated ids. A table
// of ids goes through the validator, each row with its expected verdict and message. Then 500
// generated ids are matched against a pattern and passed through the same validator, so the
// generator cannot drift away from the rule.
TEST(PoiIdTest, the_id_rule_passes_the_allowed_bytes_and_names_the_first_refused_one)
{
    const struct {
        const char* label;
        std::string id;
        bool passes;
        std::string error;
    } rows[] = {
        {"letters digits and all five signs", "Table-07_a@b.c#9", true, ""},
        {"signs first", "#.@_-x", true, ""},
        {"empty id", "", true, ""},
        {"space", "table 7", false, "Invalid char ' ' in POI ID"},
        {"vertical bar", "a|b", false, "Invalid char '|' in POI ID"},
        {"slash", "a/b", false, "Invalid char '/' in POI ID"},
        {"first refused byte wins", "a b|c", false, "Invalid char ' ' in POI ID"},
        {"letter with a diacritic names its first UTF-8 byte", "caf\xC3\xA9", false,
         "Invalid char '\xC3' in POI ID"},
        {"NUL byte", std::string("a\0b", 3), false, std::string("Invalid char '\0' in POI ID", 26)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // An id that passes must leave the caller's string alone, so the string starts with a
        // marker that an accidental clear would destroy.
        std::string error = "untouched";
        EXPECT_EQ(validatePoiId(&error, row.id), row.passes);
        EXPECT_EQ(error, row.passes ? "untouched" : row.error);
    }
}

TEST(PoiIdTest, new_ids_are_distinct_lower_case_version_4_uuids_that_pass_the_rule)
{
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string id = generatePoiId();
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        // A null error pointer must be accepted, at least for an id that passes.
        ASSERT_TRUE(validatePoiId(nullptr, id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 500u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
