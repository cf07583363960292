// A one-way gate between test threads: stays open once opened, and every wait
// has a deadline, so a gate that is never opened fails the case instead of
// hanging the suite. Any thread.
#pragma once

#include <chrono>
#include <future>
#include <mutex>

namespace pilotdeck::test {

class Gate {
public:
    void open()
    {
        std::call_once(opened_, [this] { promise_.set_value(); });
    }
    bool isOpen() const { return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // False when the gate stayed shut past the deadline.
    bool wait(std::chrono::milliseconds deadline = std::chrono::seconds(5)) const
    {
        return future_.wait_for(deadline) == std::future_status::ready;
    }

private:
    std::once_flag opened_;
    std::promise<void> promise_;
    std::shared_future<void> future_ = promise_.get_future().share();
};

} // namespace pilotdeck::test
