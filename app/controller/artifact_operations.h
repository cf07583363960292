// The artifacts on the robot's map: virtual walls and tracks as lines,
// rectangle areas, and the points of interest. Any thread; the concrete
// controller owns it and answers these operations through it.
#pragma once

#include "controller/robot_request_sender.h"
#include "core/pose_entry.h"
#include "features/artifact_provider/rectangle_area.h"
#include "host_api/controller/controller.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class ArtifactOperations {
public:
    template <typename T>
    using Future = Controller::Future<T>;
    template <typename X>
    using RequestFuture = Controller::RequestFuture<X>;
    using Line = Controller::Line;
    using ArtifactUsage = Controller::ArtifactUsage;
    using RectangleArea = Controller::RectangleArea;
    using PoseEntry = Controller::PoseEntry;
    using PoseEntryMap = Controller::PoseEntryMap;
    using Metadata = Controller::Metadata;

    explicit ArtifactOperations(const RobotRequestSender& requests) : requests_(requests) {}

    // The line operations take the usage last, the client's take it first.
    RequestFuture<bool> addLine(const Line& line, ArtifactUsage usage);
    RequestFuture<bool> addLines(const std::vector<Line>& lines, ArtifactUsage usage);
    RequestFuture<bool> moveLine(const Line& line, ArtifactUsage usage);
    RequestFuture<bool> moveLines(const std::vector<Line>& lines, ArtifactUsage usage);
    RequestFuture<bool> removeLineById(uint32_t id, ArtifactUsage usage);
    RequestFuture<bool> clearLines(ArtifactUsage usage);
    Future<std::vector<RectangleArea>> getRectangleAreas(ArtifactUsage usage);
    RequestFuture<bool> addRectangleArea(ArtifactUsage usage, const RectangleArea& area);
    RequestFuture<bool> editRectangleArea(ArtifactUsage usage, const RectangleArea& area);
    RequestFuture<bool> removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids);
    RequestFuture<bool> clearRectangleAreas(ArtifactUsage usage);
    RequestFuture<bool> setPois(const PoseEntryMap& pois);
    Future<PoseEntry> addPoiOnCurrentPose(const std::string& name, const Metadata& metadata);
    RequestFuture<bool> addPoi(const PoseEntry& poi);
    RequestFuture<bool> editPoi(const PoseEntry& poi);
    RequestFuture<bool> erasePoi(const std::string& name);
    RequestFuture<bool> clearPois();
    Future<bool> adjustPois();

private:
    const RobotRequestSender& requests_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
