// Orders services so that each comes after the services its bound dependencies
// point to, and reports a loop when no such order exists. Called by the registry
// under its lock.
#pragma once

#include "context/i_service.h"
#include "system/util/logger.h"

#include <boost/shared_ptr.hpp>
#include <vector>

namespace vemo::context::detail {

// On success the list is replaced by the order; on a loop it is left as it was,
// the loop is logged and false returned.
bool orderByDependencies(std::vector<boost::shared_ptr<IService>>& services,
                         const system::util::Logger& logger);

} // namespace vemo::context::detail
