/*
 * Builds one TCP client, gives the same pointer to seven feature objects, and forwards each
 * platform call either to a feature or to the client itself. connect and the platform's own
 * requests start an asynchronous client operation through invokeSync, which blocks until the
 * callback has run or the limit has passed. Configuration, internal-event and sensor-mask calls go
 * through the system resource, whose implementation object is recovered from its facade first. The
 * system resource is started after the connection stands and stopped before it closes.
 */
#include "robot_platforms/detail/kairon_core_platform_impl.h"

#include "robot_platforms/customer_log/kairon_customer_log_provider.h"
#include "robot_platforms/detail/kairon_artifact_provider_impl.h"
#include "robot_platforms/detail/kairon_impact_sensor_impl.h"
#include "robot_platforms/detail/kairon_location_provider_impl.h"
#include "robot_platforms/detail/kairon_motion_planner_impl.h"
#include "robot_platforms/detail/kairon_statistics_provider_impl.h"
#include "robot_platforms/detail/kairon_sweep_motion_planner_impl.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/detail/kairon_system_resource_impl.h"
#include "robot_platforms/detail/kairon_tcp_client.h"
#include "robot_platforms/detail/typed_impl.h"
#include "robot_platforms/objects/system_event_provider_impl.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

namespace vemo::robot_platforms::detail {

namespace {

using boost::placeholders::_1;

// Replaces only the request timeout, so the other timing values keep the defaults of
// KaironActionTiming. With default settings the request timeout is 30000 ms.
KaironActionTiming actionTiming(const KaironCorePlatformSettings& settings)
{
    KaironActionTiming timing;
    timing.requestTimeout = settings.callTimeout;
    return timing;
}

} // namespace

// The base is built before the members, so client_ exists by the time the features take it. The
// base reads the parameter because settings_ does not exist yet at that point; the features read
// settings_, which is why it must stay declared ahead of them.
KaironCorePlatformImpl::KaironCorePlatformImpl(KaironCorePlatformSettings settings)
    : KaironPlatformImplBase(KaironTcpClient::create(), settings.callTimeout),
      settings_(settings),
      artifactProvider_(boost::make_shared<KaironArtifactProviderImpl>(client_, settings_.callTimeout)),
      locationProvider_(boost::make_shared<KaironLocationProviderImpl>(client_, settings_.callTimeout)),
      motionPlanner_(boost::make_shared<KaironMotionPlannerImpl>(client_, settings_.callTimeout)),
      sweepMotionPlanner_(boost::make_shared<KaironSweepMotionPlannerImpl>(client_, actionTiming(settings_))),
      systemResource_(boost::make_shared<KaironSystemResourceImpl>(client_, systemResourceSettingsOf(settings_))),
      impactSensor_(boost::make_shared<KaironImpactSensorImpl>(client_, settings_.callTimeout)),
      statisticsProvider_(boost::make_shared<KaironStatisticsProviderImpl>(client_, settings_.callTimeout))
{
}

KaironCorePlatformImpl::~KaironCorePlatformImpl() = default;

void KaironCorePlatformImpl::connect(const std::string& host, int port, int timeoutMs)
{
    // The lambda holds this copy instead of the platform, so it keeps the client alive by itself
    // and touches no member of the platform.
    const boost::shared_ptr<KaironTcpClient> client = client_;
    try {
        invokeSync<void>(timeoutMs, [client, host, port](KaironCallback<void> done) {
            client->connect(host, port, std::move(done));
        });
    } catch (const RequestTimeOutException&) {
        // Callers can thus tell a connection that timed out from a slow request. Other exceptions
        // pass through unchanged, and in either case the start below is skipped.
        throw ConnectionTimeOutException("connection timeout");
    }
    // The robot clock measures at once instead of after its first retry delay.
    systemResource_.getImpl()->start();
}

void KaironCorePlatformImpl::disconnect()
{
    // Stopping comes first, while the connection is still open; in the other order the worker
    // could still run against a closed client.
    systemResource_.getImpl()->stop();
    client_->disconnect();
}

std::vector<core::Feature> KaironCorePlatformImpl::getFeatures()
{
    // A new vector on each call, so a caller may reorder or shorten it without touching the
    // platform.
    return {artifactProvider_, locationProvider_, motionPlanner_, sweepMotionPlanner_,
            systemResource_, impactSensor_, statisticsProvider_};
}

// The conversion to the asynchronous interface needs the full definition of KaironTcpClient, which
// the header only forward-declares.
boost::shared_ptr<KaironAsyncClient> KaironCorePlatformImpl::getClient() const
{
    return client_;
}

boost::shared_ptr<KaironDiagnosisProvider> KaironCorePlatformImpl::createDiagnosisProvider() const
{
    // Gets the client alone; callTimeout is not handed over, unlike for the movement controller
    // below.
    return boost::make_shared<KaironDiagnosisProvider>(client_);
}

boost::shared_ptr<KaironMovementController> KaironCorePlatformImpl::createMovementController() const
{
    return boost::make_shared<KaironMovementController>(client_, settings_.callTimeout);
}

boost::shared_ptr<CustomerLogReceiver> KaironCorePlatformImpl::createCustomerLogReceiver() const
{
    return boost::make_shared<CustomerLogReceiver>(boost::make_shared<KaironCustomerLogProvider>(client_));
}

boost::shared_ptr<robot_platforms::objects::SystemEventProvider> KaironCorePlatformImpl::createSystemEventProvider(
    int32_t timeoutInSeconds) const
{
    // The chain runs from the provider over its implementation and the diagnosis provider to the
    // client. The limit counts in seconds here, while the platform settings use milliseconds.
    return boost::make_shared<robot_platforms::objects::SystemEventProvider>(
        boost::make_shared<robot_platforms::objects::SystemEventProviderImpl>(createDiagnosisProvider(),
                                                                              timeoutInSeconds));
}

std::string KaironCorePlatformImpl::getRobotFeaturesInfo() const
{
    // The open place _1 takes the completion callback that invokeSync supplies, and the text given
    // to that callback becomes the return value.
    return invokeSync<std::string>(settings_.callTimeout,
                                   boost::bind(&KaironAsyncClient::getRobotFeaturesInfo, client_, _1));
}

void KaironCorePlatformImpl::setNeighborRobots(const std::vector<message::schedule::NeighborRobotInfo>& robots) const
{
    // bind copies the list, so the request does not depend on the caller's vector after the wait
    // has run out. This call has its own shorter limit, 5000 ms by default against 30000 ms.
    invokeSync<void>(settings_.neighborRobotsTimeout,
                     boost::bind(&KaironAsyncClient::setNeighborRobots, client_, robots, _1));
}

boost::shared_ptr<KaironSystemResourceImpl> KaironCorePlatformImpl::systemResourceImpl() const
{
    // The facade hides the concrete class, and the calls below need operations found only there.
    return typedImpl<KaironSystemResourceImpl>(systemResource_);
}

std::string KaironCorePlatformImpl::getBinaryConfig() const
{
    return systemResourceImpl()->getBinaryConfig();
}

std::string KaironCorePlatformImpl::getRobotConfig() const
{
    return systemResourceImpl()->getRobotConfig();
}

// A refusal comes back as false and is not turned into an exception here, so callers must check
// the result.
bool KaironCorePlatformImpl::updateBinaryConfig(const Json::Value& config) const
{
    return systemResourceImpl()->updateBinaryConfig(config);
}

bool KaironCorePlatformImpl::updateRobotConfig(const Json::Value& config) const
{
    return systemResourceImpl()->updateRobotConfig(config);
}

void KaironCorePlatformImpl::sendInternalEvent(const features::InternalEventMessage& event) const
{
    systemResourceImpl()->sendInternalEvent(event);
}

std::vector<core::SensorMaskEntry> KaironCorePlatformImpl::getDisabledSensorsMaskData() const
{
    return systemResourceImpl()->getDisabledSensorsMaskData();
}

bool KaironCorePlatformImpl::setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data) const
{
    return systemResourceImpl()->setSensorsMaskCtrlData(data);
}

std::vector<core::SensorBriefInfo> KaironCorePlatformImpl::getSensorsBriefInfo() const
{
    return systemResourceImpl()->getSensorsBriefInfo();
}

} // namespace vemo::robot_platforms::detail
