/*
 * Builds the REST platform over one HTTPS client and turns that client's callback-style requests
 * into blocking calls. create() makes the object, connects it and only then wraps it for the
 * caller, while the constructor hands the same client to each feature. The schedule methods bind a
 * client method to its arguments, leave the callback slot open and let invokeSync fill it and
 * wait, with callTimeout as the limit.
 */
#include "robot_platforms/detail/kairon_agent_platform_impl.h"

#include "robot_platforms/detail/kairon_agent_system_resource_impl.h"
#include "robot_platforms/detail/kairon_artifact_provider_impl.h"
#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/kairon_impact_sensor_impl.h"
#include "robot_platforms/detail/kairon_location_provider_impl.h"
#include "robot_platforms/detail/kairon_motion_planner_impl.h"
#include "robot_platforms/detail/kairon_statistics_provider_impl.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/kairon_agent_platform.h"
#include "system/util/logger.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

namespace vemo::robot_platforms::detail {

namespace {

using boost::placeholders::_1;

// Built on first use, so it does not depend on the construction order of other static objects; C++
// guards that first call when operations overlap.
const system::util::Logger& agentPlatformLogger()
{
    static const system::util::Logger instance("vemo.robot_platforms.KaironAgentPlatform");
    return instance;
}

} // namespace

// An empty caPath selects the create() that takes no CA file. settings_ is declared ahead of the
// features and so is set before their initialisers read it; declared below them, it would be read
// before it was initialised.
KaironAgentPlatformImpl::KaironAgentPlatformImpl(KaironAgentPlatformSettings settings)
    : KaironPlatformImplBase(settings.caPath.empty() ? KaironHttpsClient::create()
                                                     : KaironHttpsClient::create(settings.caPath),
                             settings.callTimeout),
      settings_(settings),
      artifactProvider_(boost::make_shared<KaironArtifactProviderImpl>(client_, settings_.callTimeout)),
      locationProvider_(boost::make_shared<KaironLocationProviderImpl>(client_, settings_.callTimeout)),
      motionPlanner_(boost::make_shared<KaironMotionPlannerImpl>(client_, settings_.callTimeout)),
      systemResource_(boost::make_shared<KaironAgentSystemResourceImpl>(client_, systemResourceSettingsOf(settings_))),
      impactSensor_(boost::make_shared<KaironImpactSensorImpl>(client_, settings_.callTimeout)),
      statisticsProvider_(boost::make_shared<KaironStatisticsProviderImpl>(client_, settings_.callTimeout))
{
}

KaironAgentPlatformImpl::~KaironAgentPlatformImpl() = default;

KaironAgentPlatform KaironAgentPlatformImpl::create(const std::string& host, int port,
                                                    KaironAgentPlatformSettings settings)
{
    // The wrapper takes the shared pointer, so the platform lives on after this local one goes out
    // of scope.
    const auto impl = boost::make_shared<KaironAgentPlatformImpl>(settings);
    impl->connect(host, port);
    return KaironAgentPlatform(impl);
}

void KaironAgentPlatformImpl::connect(const std::string& host, int port)
{
    // A refused address is logged by the connection; its requests then fail.
    client_->connect(host, port);
}

void KaironAgentPlatformImpl::disconnect()
{
    client_->disconnect();
}

std::vector<core::Feature> KaironAgentPlatformImpl::getFeatures()
{
    return {artifactProvider_, locationProvider_, motionPlanner_, systemResource_, impactSensor_,
            statisticsProvider_};
}

std::vector<objects::ScheduledTask> KaironAgentPlatformImpl::getScheduledTasks() const
{
    // The open _1 is where invokeSync puts its own callback; the template argument has to be the
    // result type which that callback receives.
    return invokeSync<std::vector<objects::ScheduledTask>>(
        settings_.callTimeout, boost::bind(&KaironHttpsClient::getScheduledTasks, client_, _1));
}

bool KaironAgentPlatformImpl::addScheduledTask(const objects::ScheduledTask& task) const
{
    // boost::bind stores copies of client_ and task, so the bound call does not lean on the
    // caller's reference.
    return invokeSync<bool>(settings_.callTimeout, boost::bind(&KaironHttpsClient::addScheduledTask, client_, task, _1));
}

objects::ScheduledTask KaironAgentPlatformImpl::getScheduledTask(int32_t id) const
{
    return invokeSync<objects::ScheduledTask>(settings_.callTimeout,
                                              boost::bind(&KaironHttpsClient::getScheduledTask, client_, id, _1));
}

objects::ScheduledTask KaironAgentPlatformImpl::editScheduledTask(const objects::ScheduledTask& task) const
{
    return invokeSync<objects::ScheduledTask>(settings_.callTimeout,
                                              boost::bind(&KaironHttpsClient::editScheduledTask, client_, task, _1));
}

bool KaironAgentPlatformImpl::deleteScheduledTask(int32_t id) const
{
    return invokeSync<bool>(settings_.callTimeout, boost::bind(&KaironHttpsClient::deleteScheduledTask, client_, id, _1));
}

bool KaironAgentPlatformImpl::startFirmwareUpdate() const
{
    // Logged ahead of the request, so the line records the attempt and appears even when the
    // request then fails.
    agentPlatformLogger().info("Firmware update started on the robot at %s", client_->getHost().c_str());
    return KaironPlatformImplBase::startFirmwareUpdate();
}

} // namespace vemo::robot_platforms::detail
