// The artifact-provider feature: the robot's rectangle areas, virtual lines
// (walls and tracks), map-discrepancy monitor areas and points of interest.
// Implemented per robot client; every operation blocks the calling thread
// until the robot answered.
#pragma once

#include "core/detail/feature_impl.h"
#include "core/line.h"
#include "core/metadata.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/rectangle.h"
#include "features/artifact_provider/artifact_usage.h"
#include "features/artifact_provider/rectangle_area.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vemo::features::detail {

class ArtifactProviderImpl : public core::detail::FeatureImpl {
public:
    using ArtifactUsage = artifact_provider::ArtifactUsage;
    using RectangleArea = artifact_provider::RectangleArea;

    ~ArtifactProviderImpl() override = default;

    // The identity: the id is the location provider's own,
    // "vemo.features.location_provider", as it always was; callers that look
    // features up by id may rely on it, so it stays. The description and
    // version 0.0.0 are this feature's.
    std::string getId() override;
    std::string getDescription() override;
    core::FeatureVersion getVersion() override;

    virtual std::vector<RectangleArea> getRectangleAreas(ArtifactUsage usage) = 0;
    // The usage argument and the area's own usage both reach the robot.
    virtual bool addRectangleArea(ArtifactUsage usage, const RectangleArea& area) = 0;
    virtual bool editRectangleArea(ArtifactUsage usage, const RectangleArea& area) = 0;
    virtual bool addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas) = 0;
    virtual bool removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) = 0;
    virtual bool clearRectangleAreas(ArtifactUsage usage) = 0;
    // Walls are the lines of usage virtual_wall.
    virtual std::vector<core::Line> getLines(ArtifactUsage usage) = 0;
    virtual bool addLine(ArtifactUsage usage, const core::Line& line) = 0;
    virtual bool addLines(ArtifactUsage usage, const std::vector<core::Line>& lines) = 0;
    virtual bool removeLineById(ArtifactUsage usage, uint32_t id) = 0;
    virtual bool clearLines(ArtifactUsage usage) = 0;
    virtual bool moveLine(ArtifactUsage usage, const core::Line& line) = 0;
    virtual bool moveLines(ArtifactUsage usage, const std::vector<core::Line>& lines) = 0;
    virtual std::vector<core::RectangleF> getMapDiscrepancyMonitorAreas() = 0;
    virtual bool addMapDiscrepancyMonitorArea(const core::RectangleF& area) = 0;
    virtual bool addMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) = 0;
    // Removes by the rectangles themselves, not by ids.
    virtual bool removeMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) = 0;
    virtual bool clearMapDiscrepancyMonitorAreas() = 0;
    virtual bool setPois(const core::PoseEntryMap& pois) = 0;
    virtual core::PoseEntryMap getPois() = 0;
    virtual bool addPoi(const core::PoseEntry& poi) = 0;
    virtual bool editPoi(const core::PoseEntry& poi) = 0;
    // The entry the robot made at its current pose.
    virtual core::PoseEntry addPoiOnCurrentPose(const std::string& name, const core::Metadata& metadata) = 0;
    // The point's id and entry, as the robot answers them.
    virtual std::pair<std::string, core::PoseEntry> queryPoi(const std::string& text) = 0;
    virtual std::pair<std::string, core::PoseEntry> queryClosestPoi(const core::Pose& pose) = 0;
    virtual bool erasePoi(const std::string& text) = 0;
    virtual bool clearPois() = 0;
    virtual bool adjustPois() = 0;
};

} // namespace vemo::features::detail
