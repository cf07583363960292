// Reuses log records, string storage included, so that a queued message costs
// no allocation on the producer and no free on the log worker (frees of another
// thread's memory contend on the allocator's lock). Producers take, the worker
// gives back; both from any thread.
#pragma once

#include "system/util/log_data.h"

#include <memory>
#include <vector>

namespace vemo::system::util::detail {

class LogRecordPool {
public:
    // A record whose fields the caller overwrites; nobody else holds it.
    static std::shared_ptr<LogData> take();
    // Keeps the records that nobody else holds any more; empties the list.
    static void giveBack(std::vector<std::shared_ptr<const LogData>>& records);
};

} // namespace vemo::system::util::detail
