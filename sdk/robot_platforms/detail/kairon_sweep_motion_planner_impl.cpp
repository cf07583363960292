/*
 * Starts sweeps and reads the swept area by blocking on single client requests. Both start
 * operations bind their request and pass it to startAction, which waits for the robot's action
 * record and turns it into a sweep handle.
 */
#include "robot_platforms/detail/kairon_sweep_motion_planner_impl.h"

#include "robot_platforms/detail/action_factory.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;

KaironSweepMotionPlannerImpl::KaironSweepMotionPlannerImpl(boost::shared_ptr<KaironAsyncClient> client,
                                                           KaironActionTiming timing)
    : client_(std::move(client)), timing_(std::move(timing))
{
}

float KaironSweepMotionPlannerImpl::getSweepArea()
{
    return invokeSync<float>(timing_.requestTimeout, boost::bind(&KaironAsyncClient::getSweepArea, client_, _1));
}

actions::SweepMoveAction KaironSweepMotionPlannerImpl::startSweep()
{
    return startAction(boost::bind(&KaironAsyncClient::startSweep, client_, _1));
}

actions::SweepMoveAction KaironSweepMotionPlannerImpl::startRegionSweep(const features::SweepMotionOptions& options)
{
    // The bind copies the options, so the request does not depend on the caller's object.
    return startAction(boost::bind(&KaironAsyncClient::startRegionSweep, client_, options, _1));
}

actions::SweepMoveAction KaironSweepMotionPlannerImpl::startAction(
    boost::function<void(KaironCallback<objects::MoveActionInfo>)> request)
{
    // The record has to arrive first, because the factory builds the action from it; if the
    // request fails, the exception leaves here and no action is created.
    const objects::MoveActionInfo info = invokeSync<objects::MoveActionInfo>(timing_.requestTimeout, std::move(request));
    // The action gets the same client and timing, so its later requests wait by the same limits as
    // this one.
    return actions::SweepMoveAction::fromAction(createActionFromInfo(client_, info, timing_));
}

} // namespace vemo::robot_platforms::detail
