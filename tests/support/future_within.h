// Waits on a test's future with a deadline, so a reply that never comes fails
// the case instead of hanging the suite. Test thread only.
#pragma once

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>

namespace pilotdeck::test {

inline constexpr std::chrono::seconds outcomeDeadline{5};

// The future's value; throws std::runtime_error naming `what` when it is not
// ready in time (GoogleTest reports the throw as the case's failure).
template <typename T>
T getWithin(std::future<T> future, const std::string& what, std::chrono::milliseconds deadline = outcomeDeadline)
{
    if (future.wait_for(deadline) != std::future_status::ready)
        throw std::runtime_error(what + ": no outcome within " + std::to_string(deadline.count()) + " ms");
    return future.get();
}

} // namespace pilotdeck::test
