// A robot action for tests: its status is whatever the test set last, and the
// status requests and cancels are counted. A cancel ends it with status 4. A
// hook set before the action is handed out runs inside every status request
// (to hold the asking thread, say). Any thread.
#pragma once

#include "core/detail/action_impl.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace vemo::kairon::pilot_deck::test {

class ScriptedAction : public core::detail::ActionImpl {
public:
    static constexpr int32_t underWay = 1;
    static constexpr int32_t completed = 2;
    static constexpr int32_t cancelled = 4;

    void setStatus(int32_t status) { status_ = status; }
    void setStatusHook(std::function<void()> hook) { hook_ = std::move(hook); }
    int statusRequests() const { return statusRequests_; }
    int cancels() const { return cancels_; }

    core::ActionStatus getStatus() override
    {
        ++statusRequests_;
        if (hook_) hook_();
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
    std::function<void()> hook_;
    std::atomic<int32_t> status_{underWay};
    std::atomic<int> statusRequests_{0};
    std::atomic<int> cancels_{0};
};

} // namespace vemo::kairon::pilot_deck::test
