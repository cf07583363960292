// The public facade of the artifact provider: rectangle areas, virtual lines
// and walls, map-discrepancy monitor areas and points of interest. A feature
// handle; copies share the feature. Every call blocks until the robot
// answered; on a handle without an artifact provider it throws
// InvalidArgumentsException.
#pragma once

#include "core/feature.h"
#include "features/detail/artifact_provider_impl.h"

#include <string>
#include <utility>
#include <vector>

namespace vemo::features {

// Adds no data member to Feature, so a handle is no more than its base. The methods are const
// because they leave the handle itself alone; they can still change what the robot stores, and a
// const ArtifactProvider is therefore no read-only view.
class ArtifactProvider : public core::Feature {
public:
    using ArtifactUsage = artifact_provider::ArtifactUsage;
    using RectangleArea = artifact_provider::RectangleArea;

    ArtifactProvider() = default;
    // Takes the pointer without testing what kind of feature it holds, so a wrong kind shows up at
    // the first call and not here. Being explicit, it keeps a bare feature pointer from converting
    // silently into this facade.
    explicit ArtifactProvider(boost::shared_ptr<core::detail::FeatureImpl> impl) : Feature(std::move(impl)) {}

    std::vector<RectangleArea> getRectangleAreas(ArtifactUsage usage) const;
    bool addRectangleArea(ArtifactUsage usage, const RectangleArea& area) const;
    bool editRectangleArea(ArtifactUsage usage, const RectangleArea& area) const;
    bool addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas) const;
    // Takes a list of ids, while removeLineById takes a single one; removing several lines by id
    // needs one call for each.
    bool removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) const;
    bool clearRectangleAreas(ArtifactUsage usage) const;
    std::vector<core::Line> getLines(ArtifactUsage usage) const;
    bool addLine(ArtifactUsage usage, const core::Line& line) const;
    bool addLines(ArtifactUsage usage, const std::vector<core::Line>& lines) const;
    bool removeLineById(ArtifactUsage usage, uint32_t id) const;
    bool clearLines(ArtifactUsage usage) const;
    bool moveLine(ArtifactUsage usage, const core::Line& line) const;
    bool moveLines(ArtifactUsage usage, const std::vector<core::Line>& lines) const;
    std::vector<core::RectangleF> getMapDiscrepancyMonitorAreas() const;
    bool addMapDiscrepancyMonitorArea(const core::RectangleF& area) const;
    bool addMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const;
    bool removeMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const;
    bool clearMapDiscrepancyMonitorAreas() const;
    // Takes a whole PoseEntryMap, the type getPois returns, whereas addPoi and editPoi take one
    // entry.
    bool setPois(const core::PoseEntryMap& pois) const;
    core::PoseEntryMap getPois() const;
    bool addPoi(const core::PoseEntry& poi) const;
    bool editPoi(const core::PoseEntry& poi) const;
    core::PoseEntry addPoiOnCurrentPose(const std::string& name, const core::Metadata& metadata) const;
    std::pair<std::string, core::PoseEntry> queryPoi(const std::string& key) const;
    std::pair<std::string, core::PoseEntry> queryClosestPoi(const core::Pose& pose) const;
    bool erasePoi(const std::string& key) const;
    bool clearPois() const;
    bool adjustPois() const;

    // Walls are the lines of usage virtual_wall.
    std::vector<core::Line> getWalls() const;
    // The wall methods take no usage, since their definitions supply it; use the line methods for
    // other usages.
    bool addWall(const core::Line& line) const;
    bool addWalls(const std::vector<core::Line>& lines) const;
    bool clearWallById(uint32_t id) const;
    bool clearWalls() const;
};

} // namespace vemo::features
