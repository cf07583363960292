/*
 * Answers questions about one robot action by binding its id into a client request and blocking in
 * invokeSync for at most timing_.requestTimeout. waitUntilDone builds on getStatus, repeating it
 * at the pace set by timing_ until terminal() accepts the value. Clock and sleep both come from
 * timing_, so a substituted timing governs the whole wait.
 */
#include "robot_platforms/detail/kairon_move_action_impl.h"

#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;
namespace mp = features::motion_planner;

namespace {

// Compares the raw number, so a status value outside these three, even one the enum does not name,
// counts as still running and keeps waitUntilDone polling.
bool terminal(core::ActionStatus status)
{
    const auto value = static_cast<int32_t>(status);
    return value == 2 || value == 4 || value == 5;
}

} // namespace

KaironMoveActionImpl::KaironMoveActionImpl(boost::shared_ptr<KaironAsyncClient> client, uint32_t id,
                                           const std::string& name, KaironActionTiming timing)
    : client_(std::move(client)), id_(id), name_(name), timing_(std::move(timing))
{
}

core::ActionStatus KaironMoveActionImpl::getStatus()
{
    return invokeSync<core::ActionStatus>(timing_.requestTimeout,
                                          boost::bind(&KaironAsyncClient::getActionStatus, client_, id_, _1));
}

std::string KaironMoveActionImpl::getStage()
{
    return invokeSync<std::string>(timing_.requestTimeout,
                                   boost::bind(&KaironAsyncClient::getActionStage, client_, id_, _1));
}

void KaironMoveActionImpl::cancel()
{
    invokeSync<void>(timing_.requestTimeout, boost::bind(&KaironAsyncClient::cancelAction, client_, id_, _1));
}

std::string KaironMoveActionImpl::getReason()
{
    return invokeSync<std::string>(timing_.requestTimeout,
                                   boost::bind(&KaironAsyncClient::getActionReason, client_, id_, _1));
}

mp::Path KaironMoveActionImpl::getRemainingPath()
{
    return invokeSync<mp::Path>(timing_.requestTimeout,
                                boost::bind(&KaironAsyncClient::getRemainingPath, client_, id_, _1));
}

mp::Path KaironMoveActionImpl::getRemainingMilestones()
{
    return invokeSync<mp::Path>(timing_.requestTimeout,
                                boost::bind(&KaironAsyncClient::getRemainingMilestones, client_, id_, _1));
}

int32_t KaironMoveActionImpl::getRuntime()
{
    return invokeSync<int>(timing_.requestTimeout,
                           boost::bind(&KaironAsyncClient::getActionRuntime, client_, id_, _1));
}

core::ActionStatus KaironMoveActionImpl::waitUntilDone(WaitLimit limit)
{
    // Taken before the first request, so time spent waiting for answers counts against the limit
    // too.
    const auto start = timing_.now();
    // Virtual, so a kind that asks differently is asked its own way.
    core::ActionStatus status = getStatus();
    while (!terminal(status)) {
        const auto wake = timing_.now() + timing_.pollInterval;
        // Checked before sleeping, so the wait gives up early instead of overrunning. With a 100
        // ms interval, a 250 ms limit and instant answers, polls happen at 0, 100 and 200; the
        // next wake at 300 exceeds 250, so it throws at 200. A wake exactly on the limit is still
        // allowed. Without a limit the loop has no time bound.
        if (limit && wake - start > *limit)
            throw RequestTimeOutException("the action was still running when the wait's limit passed");
        timing_.sleepUntil(wake);
        status = getStatus();
    }
    return status;
}

} // namespace vemo::robot_platforms::detail
