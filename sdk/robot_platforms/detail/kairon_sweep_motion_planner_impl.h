// The sweep motion planner over a robot command client (TCP or REST): each
// operation is one request of the client, waited for on the calling thread;
// a started sweep comes back as a sweep action bound to the same client.
// Keeps no state but the client; calls may come from several threads at
// once, never from the client's completion thread.
#pragma once

#include "actions/sweep_move_action.h"
#include "features/detail/sweep_motion_planner_impl.h"
#include "robot_platforms/detail/kairon_action_timing.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::detail {

class KaironSweepMotionPlannerImpl : public features::detail::SweepMotionPlannerImpl {
public:
    // Nothing is sent. Requests, and those of the actions it starts, wait as
    // `timing` says.
    explicit KaironSweepMotionPlannerImpl(boost::shared_ptr<KaironAsyncClient> client,
                                          KaironActionTiming timing = {});

    bool start() override { return true; }
    bool stop() override { return true; }

    // The robot's value unchanged.
    float getSweepArea() override;
    // An empty handle, not an error, when the reply names another kind of action.
    actions::SweepMoveAction startSweep() override;
    actions::SweepMoveAction startRegionSweep(const features::SweepMotionOptions& options) override;

private:
    actions::SweepMoveAction startAction(boost::function<void(KaironCallback<objects::MoveActionInfo>)> request);

    const boost::shared_ptr<KaironAsyncClient> client_;
    const KaironActionTiming timing_;
};

} // namespace vemo::robot_platforms::detail
