/*
 * Tests reading configuration records through member tables, where each member states what to do
 * when it is absent. Entry has one member per policy and nests Limits, which is read through its
 * own table. Members are read in table order and the first refusal ends the record, with the
 * reasons logged from the innermost member outwards. The fixture captures the log so that the
 * tests can compare those reasons.
 */
#include "system/config/config_members.h"

#include "support/default_log_capture.h"
#include "support/json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Unnamed: other tests of this folder have records of these names.
namespace vemo::system::config {
namespace {

struct Limits {
    int low = 0;
    int high = 0;
};

// The starting values differ from the fallbacks in the table, so a test can tell a fallback (size
// 1) from a value left alone (extra 9). The member last stays false unless reading gets to the end
// of the table.
struct Entry {
    std::string name;
    int size = 7;
    double scale = 5;
    float kept = 3;
    Limits limits;
    int extra = 9;
    bool last = false;
};

} // namespace
} // namespace vemo::system::config

// Without orElse or orKeep a member is required, unless whenPresent skips it. An empty orElse()
// gives the type's default, orKeep() leaves the held value, and orElse(100) supplies the given
// one. The order of the lines is the reading order, which the refusal tests rely on.
VEMO_JSON_MEMBERS(vemo::system::config::Limits,
    member("low", &Record::low, system::config::configValue),
    member("high", &Record::high, system::config::configValue.orElse(100)))

VEMO_JSON_MEMBERS(vemo::system::config::Entry,
    member("name", &Record::name, system::config::configValue),
    member("size", &Record::size, system::config::configValue.orElse(1)),
    member("scale", &Record::scale, system::config::configValue.orElse()),
    member("kept", &Record::kept, system::config::configValue.orKeep()),
    member("limits", &Record::limits, system::config::configRecord),
    member("extra", &Record::extra, system::config::configValue).whenPresent(),
    member("last", &Record::last, system::config::configValue.orElse(false)))

namespace vemo::system::config {
namespace {

using ::testing::IsEmpty;

class ConfigMembers : public ::testing::Test {
protected:
    std::vector<std::string> messages()
    {
        // Every refusal is followed by the refused node; only the reasons matter here.
        std::vector<std::string> reasons;
        for (const std::string& line : capture.textsFrom("vemo.system.config")) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for the prefix.
            if (line.rfind("Config content: ", 0) != 0)
                reasons.push_back(line);
        }
        return reasons;
    }
    pilotdeck::test::DefaultLogCapture capture;
};

TEST_F(ConfigMembers, absent_members_take_their_fallbacks)
{
    Entry entry;
    // Set to values that are neither the old defaults nor the fallbacks, so 1 and 0.0 below can
    // only come from the table.
    entry.size = 0;
    entry.scale = 0.5;
    ASSERT_TRUE(parseConfigRecord(pilotdeck::test::parseJson(R"({"name": "a", "limits": {"low": 2}})"), entry));
    EXPECT_EQ(entry.name, "a");
    EXPECT_EQ(entry.size, 1);         // the given value
    EXPECT_EQ(entry.scale, 0.0);      // the type's default
    EXPECT_EQ(entry.kept, 3.0f);      // what it held
    EXPECT_EQ(entry.limits.low, 2);   // through its own table
    EXPECT_EQ(entry.limits.high, 100);
    EXPECT_EQ(entry.extra, 9);        // skipped
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(ConfigMembers, present_members_are_read_by_their_type)
{
    Entry entry;
    // The size is given as a string to show that numeric text is accepted for an integer member.
    ASSERT_TRUE(parseConfigRecord(pilotdeck::test::parseJson(
        R"({"name": "b", "size": "12", "scale": 2.5, "kept": 4, "limits": {"low": 1, "high": 2},
            "extra": 8, "last": true})"), entry));
    EXPECT_EQ(entry.size, 12);
    EXPECT_EQ(entry.scale, 2.5);
    EXPECT_EQ(entry.kept, 4.0f);
    EXPECT_EQ(entry.limits.high, 2);
    EXPECT_EQ(entry.extra, 8);
    EXPECT_TRUE(entry.last);
}

TEST_F(ConfigMembers, the_first_refused_member_ends_the_record)
{
    struct Case {
        const char* label;
        const char* json;
        std::vector<std::string> messages;
    };
    // Where the input is an object, it sets last to true, so a false afterwards proves that
    // reading stopped earlier. The reason comes first, then one field line per level, as in low
    // and then limits. Being optional does not excuse a wrong type: extra may be absent, but an
    // empty list is refused. For an input that is no object, the first member in the table reports
    // the failure.
    const Case cases[] = {
        {"a required member is absent", R"({"last": true})",
         {"Failed to parse string value: config node is not a string", "Child `name' not found", "Field: name"}},
        {"a nested member is refused", R"({"name": "c", "limits": {"low": "x"}, "last": true})",
         {"Failed to parse numberic value: string cannot be parsed with uom subsystem", "Field: low",
          "Field: limits"}},
        {"a member present only sometimes is refused", R"({"name": "c", "limits": {"low": 0}, "extra": [], "last": true})",
         {"Failed to parse numberic value: config node is not a number", "Field: extra"}},
        {"the record is no object", "[1]", {"Failed to parse child `name': config node is not a JSON object", "Field: name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The capture spans the whole test, so lines of the previous case would otherwise be
        // counted again.
        capture.clear();
        Entry entry;
        EXPECT_FALSE(parseConfigRecord(pilotdeck::test::parseJson(c.json), entry));
        EXPECT_FALSE(entry.last);
        EXPECT_EQ(messages(), c.messages);
    }
}

} // namespace
} // namespace vemo::system::config
