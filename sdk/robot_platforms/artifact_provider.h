// The public facade of the artifact-provider feature: every call forwards to
// the feature implementation and blocks the calling thread as it does; its SDK
// exceptions pass through unchanged. Walls are the lines of usage 0.
#pragma once

#include "features/detail/artifact_provider_impl.h"
#include "robot_platforms/feature_facade.h"

namespace vemo::robot_platforms {

// Adds no data members of its own: impl(), from FeatureFacade, gives the implementation the calls
// go to, and the constructors are inherited too. Methods are const even when they change the
// robot's artifacts, because the facade object itself stays the same.
class ArtifactProvider : public FeatureFacade<features::detail::ArtifactProviderImpl> {
public:
    using ArtifactUsage = features::artifact_provider::ArtifactUsage;
    using RectangleArea = features::artifact_provider::RectangleArea;

    using FeatureFacade::FeatureFacade;

    // The vector is returned by value, so changing it has no effect on the robot; send changes
    // through the add, edit and remove calls.
    std::vector<RectangleArea> getRectangleAreas(ArtifactUsage usage) const
    {
        return impl()->getRectangleAreas(usage);
    }
    // The bool is the implementation's answer handed on as it is. Exceptions come on top of it, so
    // a caller has to handle both.
    bool addRectangleArea(ArtifactUsage usage, const RectangleArea& area) const
    {
        return impl()->addRectangleArea(usage, area);
    }
    bool editRectangleArea(ArtifactUsage usage, const RectangleArea& area) const
    {
        return impl()->editRectangleArea(usage, area);
    }
    // The list goes down in one call, not as a loop over addRectangleArea.
    bool addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas) const
    {
        return impl()->addRectangleAreas(usage, areas);
    }
    bool removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) const
    {
        return impl()->removeRectangleAreaByIds(usage, ids);
    }
    // Works on one usage per call; clearing two usages takes two calls, and nothing here joins
    // them into one step.
    bool clearRectangleAreas(ArtifactUsage usage) const { return impl()->clearRectangleAreas(usage); }
    std::vector<core::Line> getLines(ArtifactUsage usage) const { return impl()->getLines(usage); }
    bool addLine(ArtifactUsage usage, const core::Line& line) const { return impl()->addLine(usage, line); }
    bool addLines(ArtifactUsage usage, const std::vector<core::Line>& lines) const
    {
        return impl()->addLines(usage, lines);
    }
    bool removeLineById(ArtifactUsage usage, uint32_t id) const { return impl()->removeLineById(usage, id); }
    bool clearLines(ArtifactUsage usage) const { return impl()->clearLines(usage); }
    // Takes a whole line, not an id with an offset.
    bool moveLine(ArtifactUsage usage, const core::Line& line) const { return impl()->moveLine(usage, line); }
    bool moveLines(ArtifactUsage usage, const std::vector<core::Line>& lines) const
    {
        return impl()->moveLines(usage, lines);
    }
    // The wall methods call the line methods above instead of impl(), so a change to those reaches
    // walls as well.
    std::vector<core::Line> getWalls() const { return getLines(wall); }
    bool addWall(const core::Line& line) const { return addLine(wall, line); }
    bool addWalls(const std::vector<core::Line>& lines) const { return addLines(wall, lines); }
    // Despite the verb this removes a single line, the one with the given id; clearWalls is the
    // call for all of them.
    bool clearWallById(uint32_t id) const { return removeLineById(wall, id); }
    bool clearWalls() const { return clearLines(wall); }
    std::vector<core::RectangleF> getMapDiscrepancyMonitorAreas() const
    {
        return impl()->getMapDiscrepancyMonitorAreas();
    }
    bool addMapDiscrepancyMonitorArea(const core::RectangleF& area) const
    {
        return impl()->addMapDiscrepancyMonitorArea(area);
    }
    bool addMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const
    {
        return impl()->addMapDiscrepancyMonitorAreas(areas);
    }
    // Takes the rectangles themselves, unlike removeRectangleAreaByIds, since these areas are
    // passed around without an id or a usage.
    bool removeMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const
    {
        return impl()->removeMapDiscrepancyMonitorAreas(areas);
    }
    bool clearMapDiscrepancyMonitorAreas() const { return impl()->clearMapDiscrepancyMonitorAreas(); }
    // Takes a whole map of entries, where addPoi and editPoi take one.
    bool setPois(const core::PoseEntryMap& pois) const { return impl()->setPois(pois); }
    core::PoseEntryMap getPois() const { return impl()->getPois(); }
    bool addPoi(const core::PoseEntry& poi) const { return impl()->addPoi(poi); }
    bool editPoi(const core::PoseEntry& poi) const { return impl()->editPoi(poi); }
    // The caller gives no pose and gets the resulting entry back instead of a bool, so the pose
    // can be read from it.
    core::PoseEntry addPoiOnCurrentPose(const std::string& name, const core::Metadata& metadata) const
    {
        return impl()->addPoiOnCurrentPose(name, metadata);
    }
    std::pair<std::string, core::PoseEntry> queryPoi(const std::string& text) const
    {
        return impl()->queryPoi(text);
    }
    std::pair<std::string, core::PoseEntry> queryClosestPoi(const core::Pose& pose) const
    {
        return impl()->queryClosestPoi(pose);
    }
    bool erasePoi(const std::string& text) const { return impl()->erasePoi(text); }
    bool clearPois() const { return impl()->clearPois(); }
    bool adjustPois() const { return impl()->adjustPois(); }

private:
    // Fixes the usage for the wall methods. Being static it takes no room in the object, and the
    // methods above may use it because member function bodies see the whole class.
    static constexpr ArtifactUsage wall = features::artifact_provider::ArtifactUsage::VirtualWall;
};

} // namespace vemo::robot_platforms
