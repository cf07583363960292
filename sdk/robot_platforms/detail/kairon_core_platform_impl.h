// The TCP robot platform: one robot client and every feature of the robot,
// each built once over that client. Every operation runs on the caller's
// thread and blocks until the robot answered or its wait ran out; calls may
// overlap (they become concurrent requests on the one client). Never call one
// on the client's IO thread.
#pragma once

#include "robot_platforms/detail/kairon_platform_impl_base.h"
#include "message/schedule/neighbor_robot_info.h"
#include "robot_platforms/customer_log/customer_log_receiver.h"
#include "robot_platforms/detail/objects/update_info.h"
#include "robot_platforms/detail/objects/update_progress.h"
#include "robot_platforms/facades/artifact_provider.h"
#include "robot_platforms/facades/impact_sensor.h"
#include "robot_platforms/facades/location_provider.h"
#include "robot_platforms/facades/motion_planner.h"
#include "robot_platforms/facades/statistics_provider.h"
#include "robot_platforms/facades/sweep_motion_planner.h"
#include "robot_platforms/facades/system_resource.h"
#include "robot_platforms/kairon_diagnosis_provider.h"
#include "robot_platforms/kairon_movement_controller.h"
#include "robot_platforms/objects/system_event_provider.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {

class KaironAsyncClient;
class KaironSystemResourceImpl;
class KaironTcpClient;

// What tests may shorten; the defaults are the robot's.
struct KaironCorePlatformSettings {
    // Every feature request and the platform's own requests but one.
    std::chrono::milliseconds callTimeout{30000};
    std::chrono::milliseconds neighborRobotsTimeout{5000};
};

class KaironCorePlatformImpl : public KaironPlatformImplBase<KaironTcpClient> {
public:
    // The client (not connected) and the features; the system resource's clock
    // worker starts. Nothing is sent.
    explicit KaironCorePlatformImpl(KaironCorePlatformSettings settings = {});
    ~KaironCorePlatformImpl() override;

    // Waits at most timeoutMs for the connection: ConnectionTimeOutException
    // "connection timeout" then, the SDK exception of the client's error when it
    // fails. Once per platform.
    void connect(const std::string& host, int port, int timeoutMs);
    // Stops the clock worker and closes the connection; requests fail from then
    // on. A second call changes nothing.
    void disconnect();

    // Artifact provider, location provider, motion planner, sweep motion
    // planner, system resource, impact sensor and statistics provider, in this order.
    std::vector<core::Feature> getFeatures() override;

    features::ArtifactProvider getArtifactProvider() const { return artifactProvider_; }
    features::LocationProvider getLocationProvider() const { return locationProvider_; }
    features::MotionPlanner getMotionPlanner() const { return motionPlanner_; }
    features::SweepMotionPlanner getSweepMotionPlanner() const { return sweepMotionPlanner_; }
    features::SystemResource getSystemResource() const { return systemResource_; }
    features::ImpactSensor getImpactSensor() const { return impactSensor_; }
    features::StatisticsProvider getStatisticsProvider() const { return statisticsProvider_; }
    boost::shared_ptr<KaironAsyncClient> getClient() const;

    // Each call makes a new object over the client; the platform keeps none.
    boost::shared_ptr<KaironDiagnosisProvider> createDiagnosisProvider() const;
    boost::shared_ptr<KaironMovementController> createMovementController() const;
    boost::shared_ptr<CustomerLogReceiver> createCustomerLogReceiver() const;
    // Over a diagnosis provider of its own; timeoutInSeconds goes with its subscription.
    boost::shared_ptr<robot_platforms::objects::SystemEventProvider> createSystemEventProvider(
        int32_t timeoutInSeconds) const;

    // The platform's own robot requests, besides the common ones.
    std::string getRobotFeaturesInfo() const;
    void setNeighborRobots(const std::vector<message::schedule::NeighborRobotInfo>& robots) const;

    // Operations of the system-resource feature its facade does not offer.
    std::string getBinaryConfig() const;
    std::string getRobotConfig() const;
    bool updateBinaryConfig(const Json::Value& config) const;
    bool updateRobotConfig(const Json::Value& config) const;
    void sendInternalEvent(const features::InternalEventMessage& event) const;
    std::vector<core::SensorMaskEntry> getDisabledSensorsMaskData() const;
    bool setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data) const;
    std::vector<core::SensorBriefInfo> getSensorsBriefInfo() const;

private:
    boost::shared_ptr<KaironSystemResourceImpl> systemResourceImpl() const;

    const KaironCorePlatformSettings settings_;
    // Declared in building order, so they are released in the reverse one.
    const features::ArtifactProvider artifactProvider_;
    const features::LocationProvider locationProvider_;
    const features::MotionPlanner motionPlanner_;
    const features::SweepMotionPlanner sweepMotionPlanner_;
    const features::SystemResource systemResource_;
    const features::ImpactSensor impactSensor_;
    const features::StatisticsProvider statisticsProvider_;
};

} // namespace vemo::robot_platforms::detail
