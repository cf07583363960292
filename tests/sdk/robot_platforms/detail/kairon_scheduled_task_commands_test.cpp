/*
 * Lists the scheduled task operations of the REST client as route rows and runs them through
 * expectRouteCases. One sample task supplies both the argument of a call and, written out by hand
 * as JSON, the expected request body or the scripted reply. A row therefore checks encoding and
 * decoding against the same text, with the id as the only part that varies.
 */
#include "robot_platforms/detail/kairon_scheduled_task_commands.h"

#include "sdk/robot_platforms/detail/kairon_route_cases.h"

namespace vemo::robot_platforms::detail {
namespace {

using objects::ScheduledTask;

ScheduledTask sampleTask(int32_t id)
{
    ScheduledTask task;
    task.id = id;
    task.year = 2026;
    task.month = 3;
    task.day = 4;
    task.hour = 5;
    task.minute = 6;
    task.maxWorkMinute = 90;
    task.enabled = true;
    task.repeat = 2;
    task.task = "sweep";
    return task;
}

// The single-digit date fields of sampleTask() must appear padded to two digits, as in
// 2026-03-04T05:06:00Z.
std::string taskJson(int32_t id)
{
    return R"({"enabled":true,"id":)" + std::to_string(id) +
           R"(,"maxWorkMinute":90,"repeat":2,"startDate":"2026-03-04T05:06:00Z","task":"sweep"})";
}

std::string taskText(const ScheduledTask& task)
{
    return std::to_string(task.id) + ":" + task.task + "@" + std::to_string(task.hour);
}

struct TaskTexts {
    std::string task7 = taskJson(7);
    std::string task0 = taskJson(0);
    std::string list = "[" + taskJson(1) + "," + taskJson(2) + "]";
};

const std::vector<RouteCase>& scheduledTaskRoutes()
{
    // Rows keep c_str() pointers into these strings, so they are static and are built before the
    // table.
    static const TaskTexts t;
    static const std::vector<RouteCase> cases = {
        {"getScheduledTasks", [](KaironHttpsClient& c, Summary s) {
             c.getScheduledTasks([s](auto& e, const std::vector<ScheduledTask>& tasks) {
                 // The size is checked before indexing; any other count gives "?" and fails the
                 // row.
                 s(e, tasks.size() == 2 ? taskText(tasks[0]) + ";" + taskText(tasks[1]) : "?");
             });
         }, "GET", "api/device/0000/scheduled-tasks", "", t.list, "1:sweep@5;2:sweep@5"},
        {"addScheduledTask", flagged([](KaironHttpsClient& c, auto done) { c.addScheduledTask(sampleTask(0), done); }),
         "POST", "api/device/0000/scheduled-tasks", t.task0.c_str(), "true", "true"},
        {"getScheduledTask keeps the minus sign", [](KaironHttpsClient& c, Summary s) {
             // The reply carries id 7 although -1 was asked for, which shows that the result comes
             // from the reply and not from the argument.
             c.getScheduledTask(-1, [s](auto& e, const ScheduledTask& task) { s(e, taskText(task)); });
         }, "GET", "api/device/0000/scheduled-tasks/-1", "", t.task7, "7:sweep@5"},
        {"editScheduledTask addresses the task by its own id", [](KaironHttpsClient& c, Summary s) {
             c.editScheduledTask(sampleTask(7), [s](auto& e, const ScheduledTask& task) { s(e, taskText(task)); });
         }, "PUT", "api/device/0000/scheduled-tasks/7", t.task7.c_str(), t.task7, "7:sweep@5"},
        {"deleteScheduledTask", flagged([](KaironHttpsClient& c, auto done) { c.deleteScheduledTask(12, done); }),
         "DELETE", "api/device/0000/scheduled-tasks/12", "", "true", "true"},
    };
    return cases;
}

TEST(KaironHttpsClientScheduledTaskRoutes, each_operation_sends_its_method_path_and_body_and_decodes_its_reply)
{
    expectRouteCases(scheduledTaskRoutes());
}

} // namespace
} // namespace vemo::robot_platforms::detail
