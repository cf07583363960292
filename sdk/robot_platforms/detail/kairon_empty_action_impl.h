// The absence of an action: one that has already finished, with id 0 and no
// name. It answers everything itself and never talks to the robot. Made by
// the action factory; any thread.
#pragma once

#include "actions/detail/move_action_impl.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::robot_platforms::detail {

class KaironAsyncClient;

class KaironEmptyActionImpl : public actions::detail::MoveActionImpl {
public:
    // The client may be null; it is kept, never used.
    explicit KaironEmptyActionImpl(boost::shared_ptr<KaironAsyncClient> client) : client_(std::move(client)) {}

    core::ActionStatus getStatus() override { return completed; }
    std::string getStage() override { return "ActionComplete"; }
    double getRealValue() override { return 0.0; }
    void cancel() override {}
    core::ActionStatus waitUntilDone(WaitLimit = WaitLimit()) override { return completed; }
    bool isEmpty() override { return true; }
    uint32_t getActionId() override { return 0; }
    std::string getActionName() override { return std::string(); }
    std::string getReason() override { return std::string(); }
    features::motion_planner::Path getRemainingPath() override { return noPath(); }
    features::motion_planner::Path getRemainingMilestones() override { return noPath(); }
    int32_t getRuntime() override { return 0; }

private:
    static constexpr core::ActionStatus completed{2};
    static features::motion_planner::Path noPath() { return features::motion_planner::Path(std::vector<core::Location>()); }

    const boost::shared_ptr<KaironAsyncClient> client_;
};

} // namespace vemo::robot_platforms::detail
