// Waits, up to a deadline, for the last holder of an object to let go: the
// robot client's IO thread may still be dropping a completion that holds the
// client when the controller's own call has returned. Test thread.
#pragma once

#include <boost/weak_ptr.hpp>

#include <chrono>
#include <thread>

namespace pilotdeck::test {

template <typename T>
bool expiresWithin(const boost::weak_ptr<T>& holder, std::chrono::seconds wait = std::chrono::seconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!holder.expired()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace pilotdeck::test
