/*
 * Adapts the system-resource feature to an interface without a robot clock or a combined battery
 * record. The constructor lets the base set itself up and then stops its clock worker, which is
 * why start and stop have nothing left to do. Each reading goes through the base's invoke with its
 * own client method, and both clock operations end in one shared throw.
 */
#include "robot_platforms/detail/kairon_agent_system_resource_impl.h"

#include "robot_platforms/sdk_exceptions.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;

namespace {

// Marked noreturn so that the int64_t methods calling it need no return statement; a made-up value
// could be mistaken for a real time.
[[noreturn]] void refuseRobotTime()
{
    throw UnsupportedCommandException("the REST interface has no robot clock");
}

} // namespace

KaironAgentSystemResourceImpl::KaironAgentSystemResourceImpl(boost::shared_ptr<KaironAsyncClient> client,
                                                             KaironSystemResourceSettings settings)
    : KaironSystemResourceImpl(std::move(client), std::move(settings))
{
    // Its requests would only be refused, once a minute.
    stopClockSync();
}

bool KaironAgentSystemResourceImpl::start() { return true; }

bool KaironAgentSystemResourceImpl::stop() { return true; }

int32_t KaironAgentSystemResourceImpl::getBatteryPercentage()
{
    return invoke<int>(boost::bind(&KaironAsyncClient::getBatteryPercentage, client(), _1));
}

bool KaironAgentSystemResourceImpl::getBatteryIsCharging()
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::getBatteryIsCharging, client(), _1));
}

bool KaironAgentSystemResourceImpl::getDcIsConnected()
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::getDcIsConnected, client(), _1));
}

int32_t KaironAgentSystemResourceImpl::getBoardTemperature()
{
    return invoke<int>(boost::bind(&KaironAsyncClient::getBoardTemperature, client(), _1));
}

int64_t KaironAgentSystemResourceImpl::getRobotTime() { refuseRobotTime(); }

int64_t KaironAgentSystemResourceImpl::toRobotTime(int64_t) { refuseRobotTime(); }

} // namespace vemo::robot_platforms::detail
