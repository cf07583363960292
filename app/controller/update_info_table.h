// The polling table: one task per UpdateInfo item, at the item's index. The
// controller fills it once while it is constructed; afterwards the status
// thread issues its items, the work thread waits on a few while connecting and
// sweeps them for stale requests, and the result handlers switch items off on
// the robot client's IO thread. The tasks lock themselves: any thread.
#pragma once

#include "controller/async_task_base.h"
#include "controller/update_info_item.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class UpdateInfoTable {
public:
    UpdateInfoTable();

    // While the owner builds the table.
    void set(UpdateInfoItem item, std::shared_ptr<AsyncTaskBase> task);
    AsyncTaskBase& task(UpdateInfoItem item) const;

    // The issuing step of one item: false when it is switched off or its request failed.
    bool tryRequest(UpdateInfoItem item) const;
    // An index outside the table is refused (false, logged). Issues the item
    // unless it is switched off or outstanding; with wait, waits up to the
    // item's time-out while stillWanted holds and resets it at the deadline (false).
    bool request(int32_t index, bool wait, const std::function<bool()>& stillWanted = {}) const;
    bool request(UpdateInfoItem item) const;
    // False for an index outside the table.
    bool isSupported(int32_t index) const;
    bool isSupported(UpdateInfoItem item) const;

    // A new connection starts afresh: nothing outstanding, every item asked again.
    void startConnection() const;
    // Resets each request older than its time-out at nowMs (steady-clock milliseconds).
    void sweepStale(int64_t nowMs) const;

private:
    std::vector<std::shared_ptr<AsyncTaskBase>> tasks_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
