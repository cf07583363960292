// Runs a callback that must not throw into the loop that calls it (a worker or
// IO thread): an exception is logged at error level and swallowed. Any thread.
#pragma once

#include "system/util/logger.h"

#include <exception>

namespace vemo::system::util {

// Logs "<what> threw: <text>" or "<what> threw a non-standard exception".
template <typename Function>
void guardedCall(const Logger& logger, const char* what, Function&& function) noexcept
{
    try {
        function();
    } catch (const std::exception& e) {
        logger.error("%s threw: %s", what, e.what());
    } catch (...) {
        logger.error("%s threw a non-standard exception", what);
    }
}

} // namespace vemo::system::util
