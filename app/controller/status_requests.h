// The status requests, one per value the controller polls: the polling tasks
// send them with their item's result handler, the getters with none. The
// handler takes the value on the robot client's IO thread before the future
// wakes. Any thread; the concrete controller owns it and answers its status
// requests through it.
#pragma once

#include "controller/robot_request_sender.h"
#include "host_api/controller/controller.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

// Holds no state beyond a reference to the sender, so requests do not affect one another here and
// no lock is needed in this class. The value types are mostly borrowed from Controller, which
// keeps the futures returned here interchangeable with the controller's own.
class StatusRequests {
public:
    // Being the controller's own future type, a result can be returned from a Controller method
    // without conversion.
    template <typename T>
    using Future = Controller::Future<T>;
    // Taken from the sender, since the handlers are passed to it unchanged.
    template <typename T>
    using ResultHandler = RobotRequestSender::ResultHandler<T>;
    using Pose = Controller::Pose;
    using PoseEntry = Controller::PoseEntry;
    using PoseEntryMap = Controller::PoseEntryMap;
    using Line = Controller::Line;
    using Map = Controller::Map;
    using MapType = Controller::MapType;
    using MapKind = Controller::MapKind;
    using RectangleF = Controller::RectangleF;
    using ArtifactUsage = Controller::ArtifactUsage;
    using Path = Controller::Path;
    using ImpactSensorValues = std::map<int32_t, features::impact_sensor::ImpactSensorValue>;

    // Only the reference is kept, so the sender must outlive this object. A temporary would also
    // bind to the const reference and leave it dangling.
    explicit StatusRequests(const RobotRequestSender& requests) : requests_(requests) {}

    Future<Pose> requestGetPose(const ResultHandler<Pose>& handler);
    Future<std::string> requestGetRobotConfig(const ResultHandler<std::string>& handler);
    // An optional keeps "no home pose" apart from a pose at the origin.
    Future<boost::optional<Pose>> requestGetHomePose(const ResultHandler<boost::optional<Pose>>& handler);
    Future<std::vector<PoseEntry>> requestGetHomeDocks(const ResultHandler<std::vector<PoseEntry>>& handler);
    // Unlike the two flag requests below, this one needs a map kind, so each kind is a request of
    // its own.
    Future<bool> requestGetMapUpdate(MapKind kind, const ResultHandler<bool>& handler);
    Future<bool> requestGetMapLocalization(const ResultHandler<bool>& handler);
    Future<bool> requestGetLoopClosure(const ResultHandler<bool>& handler);
    Future<Path> requestGetRobotTrack(int count, const ResultHandler<Path>& handler);
    // Spelled out in full because the alias for this type exists only inside the source file; the
    // same goes for the other long signatures.
    Future<features::system_resource::LaserScan> requestGetLaserScan(
        const ResultHandler<features::system_resource::LaserScan>& handler);
    // The map type must stay the same as StatusCache::ImpactSensorValues, whose handler takes it
    // by const reference.
    Future<ImpactSensorValues> requestGetImpactSensorValues(const ResultHandler<ImpactSensorValues>& handler);
    Future<std::vector<features::impact_sensor::ImpactSensorInfo>> requestGetImpactSensors(
        const ResultHandler<std::vector<features::impact_sensor::ImpactSensorInfo>>& handler);
    Future<std::vector<core::SensorBriefInfo>> requestGetSensorsBriefInfo(
        const ResultHandler<std::vector<core::SensorBriefInfo>>& handler);
    Future<features::system_resource::BaseHealthInfo> requestGetRobotHealth(
        const ResultHandler<features::system_resource::BaseHealthInfo>& handler);
    // The usage is chosen per call, so walls and tracks need one request each.
    Future<std::vector<Line>> requestGetLines(ArtifactUsage usage, const ResultHandler<std::vector<Line>>& handler);
    // The area limits what is asked for; whether the result counts as partial is for the caller to
    // remember.
    Future<Map> requestGetMapData(MapType type, const RectangleF& area, MapKind kind,
                                  const ResultHandler<Map>& handler);
    Future<features::system_resource::PowerStatus> requestGetPowerStatus(
        const ResultHandler<features::system_resource::PowerStatus>& handler);
    Future<robot_platforms::detail::objects::SystemResourceInfo> requestGetSystemResource(
        const ResultHandler<robot_platforms::detail::objects::SystemResourceInfo>& handler);
    Future<int> requestGetLocalizationQuality(const ResultHandler<int>& handler);
    Future<PoseEntryMap> requestGetPois(const ResultHandler<PoseEntryMap>& handler);

private:
    // A reference member cannot be rebound, so one object serves one sender for life, and the
    // class cannot be copy-assigned.
    const RobotRequestSender& requests_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
