// The REST robot platform: one REST client and the six features the robot's
// REST interface serves, each built once over that client, and the requests
// only that interface offers (the robot's schedule). Every operation runs on
// the caller's thread and blocks until the robot answered or its wait ran out;
// calls may overlap. Never call one on the client's worker thread.
#pragma once

#include "core/detail/robot_platform_impl.h"
#include "robot_platforms/facades/artifact_provider.h"
#include "robot_platforms/facades/impact_sensor.h"
#include "robot_platforms/facades/location_provider.h"
#include "robot_platforms/facades/motion_planner.h"
#include "robot_platforms/facades/statistics_provider.h"
#include "robot_platforms/facades/system_resource.h"

#include "robot_platforms/detail/objects/scheduled_task.h"
#include "robot_platforms/detail/objects/update_info.h"
#include "robot_platforms/detail/objects/update_progress.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms {
class KaironAgentPlatform;
}

namespace vemo::robot_platforms::detail {

class KaironHttpsClient;

// What tests may shorten; the default is the robot's.
struct KaironAgentPlatformSettings {
    // Every feature request and the platform's own requests.
    std::chrono::milliseconds callTimeout{30000};
    // A robot reached at an "https://" host is verified against this CA file;
    // empty: against the system's trust store.
    std::string caPath;
};

class KaironAgentPlatformImpl : public core::detail::RobotPlatformImpl {
public:
    // The client (not connected) and the features. Nothing is sent.
    explicit KaironAgentPlatformImpl(KaironAgentPlatformSettings settings = {});
    ~KaironAgentPlatformImpl() override;

    // A platform pointed at host and port with the client's worker running.
    // Nothing is sent: an address that does not answer shows in the first
    // request's error.
    static KaironAgentPlatform create(const std::string& host, int port, KaironAgentPlatformSettings settings = {});

    // Once per platform; a host the client refuses makes every request fail
    // with ConnectionFailException. An "https://" host keeps network options
    // and configurations off the wire in the clear.
    void connect(const std::string& host, int port);
    // Stops the client's worker; from then on every request fails at once with
    // ConnectionLostException. A second call changes nothing.
    void disconnect();

    // Artifact provider, location provider, motion planner, system resource,
    // impact sensor and statistics provider, in this order.
    std::vector<core::Feature> getFeatures() override;

    features::ArtifactProvider getArtifactProvider() const { return artifactProvider_; }
    features::LocationProvider getLocationProvider() const { return locationProvider_; }
    features::MotionPlanner getMotionPlanner() const { return motionPlanner_; }
    features::SystemResource getSystemResource() const { return systemResource_; }
    features::ImpactSensor getImpactSensor() const { return impactSensor_; }
    boost::shared_ptr<KaironHttpsClient> getClient() const { return client_; }

    // The robot's schedule.
    std::vector<objects::ScheduledTask> getScheduledTasks() const;
    bool addScheduledTask(const objects::ScheduledTask& task) const;
    objects::ScheduledTask getScheduledTask(int32_t id) const;
    objects::ScheduledTask editScheduledTask(const objects::ScheduledTask& task) const;
    bool deleteScheduledTask(int32_t id) const;

    void recoverLocalizationByManual(const core::RectangleF& area,
                                     const features::motion_planner::RecoverLocalizationOptions& options) const;
    core::ActionStatus getManualRelocalizationStatus() const;
    void abortManualRelocalization() const;
    objects::UpdateInfo getFirmwareInfo() const;
    // No precondition is checked here: callers ask the operator first. Logged
    // with the robot's address.
    bool startFirmwareUpdate() const;
    objects::UpdateProgress getFirmwareProgress() const;

private:
    const KaironAgentPlatformSettings settings_;
    // Declared in building order, so they are released in the reverse one.
    const boost::shared_ptr<KaironHttpsClient> client_;
    const features::ArtifactProvider artifactProvider_;
    const features::LocationProvider locationProvider_;
    const features::MotionPlanner motionPlanner_;
    const features::SystemResource systemResource_;
    const features::ImpactSensor impactSensor_;
    const features::StatisticsProvider statisticsProvider_;
};

} // namespace vemo::robot_platforms::detail
