// A robot action bound to the client that started it, known by its id and
// name; every query is one request of the robot through that client, and the
// object keeps nothing else. Made by the action factory in shared ownership;
// any thread but the client's own.
#pragma once

#include "actions/detail/move_action_impl.h"
#include "robot_platforms/detail/kairon_action_timing.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::detail {

class KaironAsyncClient;

class KaironMoveActionImpl : public actions::detail::MoveActionImpl {
public:
    KaironMoveActionImpl(boost::shared_ptr<KaironAsyncClient> client, uint32_t id, const std::string& name,
                         KaironActionTiming timing = {});

    // Each asks the robot and waits at most timing.requestTimeout; errors leave
    // as the SDK exceptions of KaironErrorHandler.
    core::ActionStatus getStatus() override;
    std::string getStage() override;
    void cancel() override;
    std::string getReason() override;
    features::motion_planner::Path getRemainingPath() override;
    features::motion_planner::Path getRemainingMilestones() override;
    int32_t getRuntime() override;

    // Asks for the status, then again once per poll interval until it is 2, 4
    // or 5; the first failing poll ends the wait with its exception.
    core::ActionStatus waitUntilDone(WaitLimit limit = WaitLimit()) override;

    // Local answers.
    double getRealValue() override { return 0.0; }
    // Id 0 stands for no action; its requests still go out with id 0.
    bool isEmpty() override { return id_ == 0; }
    uint32_t getActionId() override { return id_; }
    std::string getActionName() override { return name_; }

    const boost::shared_ptr<KaironAsyncClient>& client() const { return client_; }
    const KaironActionTiming& timing() const { return timing_; }

private:
    const boost::shared_ptr<KaironAsyncClient> client_;
    const uint32_t id_;
    const std::string name_;
    const KaironActionTiming timing_;
};

} // namespace vemo::robot_platforms::detail
