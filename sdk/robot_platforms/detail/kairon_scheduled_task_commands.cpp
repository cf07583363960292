/*
 * Sends the schedule operations of KaironHttpsClient through the same sendRow path as the shared
 * ones, and builds the path tails that put a task's id into the URL.
 */
#include "robot_platforms/detail/kairon_scheduled_task_commands.h"

#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"

namespace vemo::robot_platforms::detail {

namespace scheduled_task_rows = scheduled_task_commands;
using objects::ScheduledTask;

// The parameter is a const reference because the row's argument type is int32_t and the table
// stores this function's address.
std::string scheduled_task_rows::idTail(const int32_t& id) { return std::to_string(id); }

// Reuses idTail so both forms agree: a task with id 42 is edited under "scheduled-tasks/42".
std::string scheduled_task_rows::taskIdTail(const ScheduledTask& task) { return idTail(task.id); }

void KaironHttpsClient::getScheduledTasks(KaironCallback<std::vector<ScheduledTask>> callback)
{
    sendRow(scheduled_task_rows::getScheduledTasks, std::move(callback));
}

void KaironHttpsClient::addScheduledTask(const ScheduledTask& task, KaironCallback<bool> callback)
{
    sendRow(scheduled_task_rows::addScheduledTask, std::move(callback), task);
}

void KaironHttpsClient::getScheduledTask(int32_t id, KaironCallback<ScheduledTask> callback)
{
    sendRow(scheduled_task_rows::getScheduledTask, std::move(callback), id);
}

// Answers with a task, unlike adding, which answers a bool.
void KaironHttpsClient::editScheduledTask(const ScheduledTask& task, KaironCallback<ScheduledTask> callback)
{
    sendRow(scheduled_task_rows::editScheduledTask, std::move(callback), task);
}

void KaironHttpsClient::deleteScheduledTask(int32_t id, KaironCallback<bool> callback)
{
    sendRow(scheduled_task_rows::deleteScheduledTask, std::move(callback), id);
}

} // namespace vemo::robot_platforms::detail
