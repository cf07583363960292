// The base of the actions that hand the common action operations to an inner
// move action built from the same client, id, name and timing; `Base` is the
// action interface the kind implements. Made by the action factory; any
// thread but the client's own.
#pragma once

#include "robot_platforms/detail/kairon_move_action_impl.h"

namespace vemo::robot_platforms::detail {

template <typename Base>
class KaironWrappedMoveActionImpl : public Base {
public:
    using WaitLimit = core::detail::ActionImpl::WaitLimit;

    KaironWrappedMoveActionImpl(boost::shared_ptr<KaironAsyncClient> client, uint32_t id, const std::string& name,
                                KaironActionTiming timing = {})
        : client_(client), move_(std::move(client), id, name, std::move(timing))
    {
    }

    core::ActionStatus getStatus() override { return move_.getStatus(); }
    std::string getStage() override { return move_.getStage(); }
    double getRealValue() override { return move_.getRealValue(); }
    void cancel() override { move_.cancel(); }
    core::ActionStatus waitUntilDone(WaitLimit limit = WaitLimit()) override { return move_.waitUntilDone(limit); }
    bool isEmpty() override { return move_.isEmpty(); }
    uint32_t getActionId() override { return move_.getActionId(); }
    std::string getActionName() override { return move_.getActionName(); }
    std::string getReason() override { return move_.getReason(); }
    features::motion_planner::Path getRemainingPath() override { return move_.getRemainingPath(); }
    features::motion_planner::Path getRemainingMilestones() override { return move_.getRemainingMilestones(); }
    int32_t getRuntime() override { return move_.getRuntime(); }

protected:
    const boost::shared_ptr<KaironAsyncClient>& client() const { return client_; }
    const KaironActionTiming& timing() const { return move_.timing(); }

private:
    const boost::shared_ptr<KaironAsyncClient> client_;
    KaironMoveActionImpl move_;
};

} // namespace vemo::robot_platforms::detail
