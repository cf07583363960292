// A robot action for tests: its status is whatever the test set last, and the
// status requests and cancels are counted. A cancel ends it with status 4.
// Any thread.
#pragma once

#include "core/detail/action_impl.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace vemo::kairon::pilot_deck::test {

class ScriptedAction : public core::detail::ActionImpl {
public:
    static constexpr int32_t underWay = 1;
    static constexpr int32_t completed = 2;
    static constexpr int32_t cancelled = 4;

    void setStatus(int32_t status) { status_ = status; }
    int statusRequests() const { return statusRequests_; }
    int cancels() const { return cancels_; }

    core::ActionStatus getStatus() override
    {
        ++statusRequests_;
        return static_cast<core::ActionStatus>(status_.load());
    }
    std::string getStage() override { return {}; }
    double getRealValue() override { return 0; }
    void cancel() override
    {
        ++cancels_;
        status_ = cancelled;
    }
    core::ActionStatus waitUntilDone(WaitLimit) override { return getStatus(); }
    bool isEmpty() override { return false; }
    uint32_t getActionId() override { return 1; }
    std::string getActionName() override { return "scripted"; }
    std::string getReason() override { return {}; }

private:
    std::atomic<int32_t> status_{underWay};
    std::atomic<int> statusRequests_{0};
    std::atomic<int> cancels_{0};
};

} // namespace vemo::kairon::pilot_deck::test
