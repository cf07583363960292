// The configuration file as start reads it from the plug-in folder's conf/:
// what starts, what is refused with which line, and whether a low battery
// then sends the robot home.
#include "plugins/tools/patrol/patrol_fixture.h"
#include "tools/patrol/patrol_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

class PatrolConfigTest : public PatrolFixture {};

// The thresholds are checked only when charging is on: 60 and 20 start without the flag and are
// refused with it. A threshold missing from the file keeps its default of 20 or 60, so 120 alone
// is refused as the pair 20 and 120. Equal values fail too, since 40 < 40 does not hold.
TEST_F(PatrolConfigTest, start_reads_the_file_and_refuses_values_it_cannot_trust)
{
    // Null means that no file is written at all, while "" writes an empty one.
    const char* const noFile = nullptr;
    const struct {
        const char* label;
        const char* text;
        bool starts;
        // Whether 5 % sends the robot home (charging on, default thresholds).
        bool charges;
        // The only line a refused start may log; empty for the rows that start.
        std::string line;
    } cases[] = {
        {"no file", noFile, true, false, ""},
        {"empty file", "", true, false, ""},
        {"not JSON", "{batteryPercentageToGoHome", true, false, ""},
        {"an empty object", "{}", true, false, ""},
        {"the number 1 reads as true", R"({"automaticallyCharging": 1})", true, true, ""},
        {"thresholds in order", R"({"automaticallyCharging": true, "batteryPercentageToGoHome": 10,
           "batteryPercentageToPatrol": 90})", true, true, ""},
        {"inverted thresholds without charging are never used",
         R"({"batteryPercentageToGoHome": 60, "batteryPercentageToPatrol": 20})", true, false, ""},
        {"a string percentage", R"({"batteryPercentageToGoHome": "20"})", false, false,
         "start refused, \"batteryPercentageToGoHome\" does not convert: Value is not convertible to Int."},
        {"an array for the flag", R"({"automaticallyCharging": [true]})", false, false,
         "start refused, \"automaticallyCharging\" does not convert: Value is not convertible to bool."},
        {"a root that is not an object", "[20, 60]", false, false,
         "start refused, the configuration is not a JSON object"},
        {"inverted thresholds", R"({"automaticallyCharging": true, "batteryPercentageToGoHome": 60,
           "batteryPercentageToPatrol": 20})", false, false,
         "start refused, thresholds out of order: go home at 60, patrol at 20; 0 <= go home < patrol <= 100 is needed"},
        {"equal thresholds", R"({"automaticallyCharging": true, "batteryPercentageToGoHome": 40,
           "batteryPercentageToPatrol": 40})", false, false,
         "start refused, thresholds out of order: go home at 40, patrol at 40; 0 <= go home < patrol <= 100 is needed"},
        {"above 100", R"({"automaticallyCharging": true, "batteryPercentageToPatrol": 120})", false, false,
         "start refused, thresholds out of order: go home at 20, patrol at 120; 0 <= go home < patrol <= 100 is needed"},
        {"below 0", R"({"automaticallyCharging": true, "batteryPercentageToGoHome": -1})", false, false,
         "start refused, thresholds out of order: go home at -1, patrol at 60; 0 <= go home < patrol <= 100 is needed"},
    };
    // One POI is needed because start() refuses an empty list whatever the file says.
    listPois({"A"});
    // 5 % lies below both the default of 20 and the 10 set in one row, so whether the robot goes
    // home depends on the charging flag alone.
    setBattery(5, false);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // Without this the file of the row before would still be there for the "no file" row.
        boost::filesystem::remove(folder_.file("conf/patrol_cfg.json"));
        if (row.text) writeConfig(row.text);
        // The log grows over all rows, so its length is kept here and only the lines added after
        // it are compared.
        const size_t before = patrolLog().size();
        ASSERT_EQ(patrol().start(), row.starts);
        ASSERT_TRUE(settle());
        if (row.starts) {
            // The first second brings the worker into state 0, and the 100 ms after it reach the
            // first poll, which reads the battery. State 1 means it is going home.
            step(1000 + 100);
            EXPECT_EQ(patrol().workerState(), row.charges ? 1 : 0);
            patrol().stop();
            // The next row starts the same controller again, so this worker must have ended first.
            patrol().waitWorker();
        }
        const Lines log = patrolLog();
        const Lines lines(log.begin() + static_cast<std::ptrdiff_t>(before), log.end());
        if (row.line.empty()) {
            // Only the first line is compared, as a started worker logs more, such as its end.
            EXPECT_EQ(lines.front(), "worker, begin.");
        } else {
            // Exactly one line, so no "worker, begin." either: a refused start never gets as far
            // as running the worker.
            EXPECT_THAT(lines, ElementsAre(row.line));
        }
    }
}

TEST(PatrolConfigFile, an_unreadable_path_keeps_the_defaults_and_names_the_reason)
{
    Json::Value root;
    std::string error;
    EXPECT_FALSE(loadJsonConfigFile(root, L"/nonexistent/conf/patrol_cfg.json", error));
    EXPECT_EQ(error, "failed to open file");
    // A file that cannot be read is not a refusal: the caller gets a usable configuration and an
    // empty text, and the patrol starts on the defaults. The reason is available only from
    // loadJsonConfigFile().
    std::string refusal;
    const auto config = readPatrolConfig(L"/nonexistent/conf/patrol_cfg.json", refusal);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->batteryPercentageToGoHome, 20);
    EXPECT_EQ(config->batteryPercentageToPatrol, 60);
    EXPECT_FALSE(config->automaticallyCharging);
    EXPECT_THAT(refusal, IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
