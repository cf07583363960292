// The scheduled-task table: the robot's schedule, which only the REST
// interface keeps, so the rows have no command word. Sent by
// KaironHttpsClient's own operations; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_command.h"
#include "robot_platforms/detail/objects/scheduled_task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail::scheduled_task_commands {

using objects::ScheduledTask;

// The id as signed decimal after "scheduled-tasks/"; editing takes the task's own.
std::string idTail(const int32_t& id);
std::string taskIdTail(const ScheduledTask& task);

inline constexpr const char* tasksPath = "api/device/0000/scheduled-tasks";
inline constexpr const char* taskPath = "api/device/0000/scheduled-tasks/";

inline constexpr KaironCommand<std::vector<ScheduledTask>()> getScheduledTasks{nullptr, {}, {"GET", tasksPath}};
inline constexpr KaironCommand<bool(ScheduledTask)> addScheduledTask{nullptr, bare, {"POST", tasksPath}};
inline constexpr KaironCommand<ScheduledTask(int32_t)> getScheduledTask{nullptr, {}, {"GET", taskPath, &idTail}};
inline constexpr KaironCommand<ScheduledTask(ScheduledTask)> editScheduledTask{
    nullptr, bare, {"PUT", taskPath, &taskIdTail}};
inline constexpr KaironCommand<bool(int32_t)> deleteScheduledTask{nullptr, {}, {"DELETE", taskPath, &idTail}};

} // namespace vemo::robot_platforms::detail::scheduled_task_commands
