/*
 * Checks the JSON forms of scheduled tasks and of several values in the REST codec. Table rows
 * decode a text, encode the result and compare it with the expected text, where a leading
 * exclamation mark stands for a refusal. The two codecs are reached through different helpers, so
 * a row's helper decides which rules apply. A last test builds a task field by field to check the
 * date text itself.
 */
#include "robot_platforms/detail/objects/scheduled_task.h"

#include "core/line.h"
#include "core/rest_json_codec.h"
#include "features/motion_planner/path_json.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"

#include "sdk/core/value_case_table.h"

namespace vemo::robot_platforms::detail::objects {
namespace {

using namespace pilotdeck::test;

// The type has to be named by the caller, since it cannot be deduced from the JSON argument.
template <typename T>
Json::Value restRoundTrip(const Json::Value& json) {
    return core::toRestJson(core::fromRestJson<T>(json));
}

// A task keeps its start to the minute, so 07:09:45 returns as 07:09:00. A date string that cannot
// be read gives zeros in each field, but an array in its place is refused. Null reads as an empty
// task list and is written as an array. In the REST path 1.234 is rounded to 1.23, and absent line
// ends become points at zero.
TEST(RestValues, decode_and_encode_by_their_key_tables) {
    runValueCases({
        {"task with seconds", roundTrip<ScheduledTask>,
         R"({"id":4,"startDate":"2024-03-05T07:09:45Z","enabled":true,"repeat":127,"task":"clean","maxWorkMinute":60})",
         R"({"id":4,"startDate":"2024-03-05T07:09:00Z","enabled":true,"repeat":127,"task":"clean","maxWorkMinute":60})"},
        {"task with an unreadable date", roundTrip<ScheduledTask>, R"({"id":1,"startDate":"tomorrow"})",
         R"({"id":1,"startDate":"0000-00-00T00:00:00Z","enabled":false,"repeat":0,"task":"","maxWorkMinute":0})"},
        {"no tasks", roundTrip<std::vector<ScheduledTask>>, "null", "[]"},
        {"task date as a number", roundTrip<ScheduledTask>, R"({"startDate":[]})", "!convertible to string"},
        {"rest line", restRoundTrip<core::Line>, R"({"id":3,"startp":{"x":1},"endp":{"y":2}})",
         R"({"id":3,"startp":{"x":1.0,"y":0.0},"endp":{"x":0.0,"y":2.0}})"},
        {"rest line list", restRoundTrip<std::vector<core::Line>>, R"([{"id":1},{"id":2,"endp":{"x":0.5}}])",
         R"([{"id":1,"startp":{"x":0.0,"y":0.0},"endp":{"x":0.0,"y":0.0}},
             {"id":2,"startp":{"x":0.0,"y":0.0},"endp":{"x":0.5,"y":0.0}}])"},
        {"rest path", restRoundTrip<features::motion_planner::Path>, R"({"path_points":[[1.234,2]]})",
         R"({"path_points":[[1.23,2.0]]})"},
        {"rest version", restRoundTrip<KaironKdkVersionInfo>, R"("1.2.3")", R"("1.2.3")"},
        {"rest version as an object", restRoundTrip<KaironKdkVersionInfo>, R"({"v":1})", "!convertible to string"},
    });
}

TEST(ScheduledTask, writes_the_start_date_zero_padded) {
    ScheduledTask task;
    task.year = 2024;
    task.month = 3;
    task.day = 5;
    task.hour = 7;
    task.minute = 9;
    // Month 3, day 5, hour 7 and minute 9 have one digit each, so a missing pad would show in any
    // of them.
    EXPECT_EQ(Json::Value("2024-03-05T07:09:00Z"), core::toJson(task)["startDate"]);
    const ScheduledTask back = core::fromJson<ScheduledTask>(core::toJson(task));
    EXPECT_EQ(2024, back.year);
    EXPECT_EQ(9, back.minute);
    // An empty list must be an array, not the null a default JSON value would give.
    EXPECT_EQ(Json::Value(Json::arrayValue), core::toJson(std::vector<ScheduledTask>{}));
}

} // namespace
} // namespace vemo::robot_platforms::detail::objects
