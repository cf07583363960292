// The map and localisation settings: map update and localisation switches,
// clearing and uploading maps, the known area, poses, the home pose and docks,
// and the visual tag's pose. Any thread; the concrete controller owns it and
// answers these operations through it.
#pragma once

#include "controller/robot_request_sender.h"
#include "core/rectangle.h"
#include "core/visual_tag_pose.h"
#include "host_api/controller/controller.h"

#include <boost/optional.hpp>

#include <functional>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class MapOperations {
public:
    template <typename T>
    using Future = Controller::Future<T>;
    template <typename X>
    using RequestFuture = Controller::RequestFuture<X>;
    using Pose = Controller::Pose;
    using PoseEntry = Controller::PoseEntry;
    using Map = Controller::Map;
    using MapType = Controller::MapType;
    using MapKind = Controller::MapKind;
    using RectangleF = Controller::RectangleF;

    // setUwbMapPolling: the controller's switch of UWB map polling.
    // mapCleared: the result handler of a clearing, on the IO thread.
    MapOperations(const RobotRequestSender& requests, std::function<void(bool)> setUwbMapPolling,
                  std::function<void(const bool&)> mapCleared);

    // For the UWB map, switches its polling first, even when nothing is sent.
    RequestFuture<bool> setMapUpdate(bool enable, MapKind kind);
    RequestFuture<bool> setMapLocalization(bool enable);
    // The robot's answer reaches mapCleared before the future.
    RequestFuture<bool> clearMap(MapKind kind);
    Future<RectangleF> getKnownArea(MapType type, MapKind kind);
    Future<std::vector<MapKind>> getMapKinds();
    RequestFuture<bool> setPose(const Pose& pose);
    // Uploads map as the whole explorer bitmap.
    RequestFuture<bool> setMapAndPose(const Pose& pose, const Map& map);
    RequestFuture<bool> setMapData(const Map& map, MapType type, MapKind kind, bool partially);
    RequestFuture<bool> setHomePose(const Pose& pose);
    RequestFuture<bool> setHomeDocks(const std::vector<PoseEntry>& docks);
    Future<boost::optional<core::VisualTagPose>> getTagPose();

private:
    const RobotRequestSender& requests_;
    const std::function<void(bool)> setUwbMapPolling_;
    const std::function<void(const bool&)> mapCleared_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
