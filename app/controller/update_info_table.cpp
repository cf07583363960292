/*
 * Keeps the polled tasks in a vector sized to the item count and indexed by the enum value. The
 * enum overloads of request and isSupported cast and pass on to the index ones, which hold the
 * range checks; set and task index without a check. The slots start out null, so each item must be
 * set before the table is asked, swept or restarted.
 */
#include "controller/update_info_table.h"

#include "controller/controller_impl_log.h"

#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {

UpdateInfoTable::UpdateInfoTable() : tasks_(updateInfoItemCount) {}

void UpdateInfoTable::set(UpdateInfoItem item, std::shared_ptr<AsyncTaskBase> task)
{
    tasks_[static_cast<int32_t>(item)] = std::move(task);
}

AsyncTaskBase& UpdateInfoTable::task(UpdateInfoItem item) const
{
    return *tasks_[static_cast<int32_t>(item)];
}

bool UpdateInfoTable::tryRequest(UpdateInfoItem item) const
{
    return task(item).tryRequest();
}

bool UpdateInfoTable::request(int32_t index, bool wait, const std::function<bool()>& stillWanted) const
{
    if (index < 0 || index >= static_cast<int32_t>(tasks_.size())) {
        controllerImplLog().error("invalid UpdateInfo enum value:%d", index);
        return false;
    }
    AsyncTaskBase& item = *tasks_[index];
    // True does not mean that an answer came: without wait, or when tryRequest returns false, the
    // waiting is skipped and the result is still true.
    if (item.tryRequest() && wait && !item.wait(stillWanted)) {
        controllerImplLog().error("wait for response timeout, UpdateInfo:%d", index);
        item.reset();
        return false;
    }
    return true;
}

bool UpdateInfoTable::request(UpdateInfoItem item) const
{
    return request(static_cast<int32_t>(item), false);
}

bool UpdateInfoTable::isSupported(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(tasks_.size()) && tasks_[index]->supported();
}

bool UpdateInfoTable::isSupported(UpdateInfoItem item) const
{
    return isSupported(static_cast<int32_t>(item));
}

void UpdateInfoTable::startConnection() const
{
    for (const auto& item : tasks_) {
        item->reset();
        item->resetSupported();
    }
}

void UpdateInfoTable::sweepStale(int64_t nowMs) const
{
    sweepStaleRequests(tasks_, nowMs);
}

} // namespace vemo::robot_platforms::kairon::ctrl
