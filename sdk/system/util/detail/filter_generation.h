// One process-wide count that grows whenever any filter setting may change (an
// appender's level or lists, a manager's appender list or global filter, a
// logger's source), so that cached filter decisions know they are stale.
// Any thread.
#pragma once

#include <cstdint>

namespace vemo::system::util::detail {

uint64_t currentFilterGeneration();
void advanceFilterGeneration();

} // namespace vemo::system::util::detail
