/*
 * Forwards each call of the artifact facade to the feature implementation behind the handle.
 * typedImpl resolves that implementation anew on every call, so the handle's kind is tested when a
 * method runs and not when the handle is built. Arguments and results pass through unchanged. The
 * wall methods at the end are the exception: they go through this class's own line methods with
 * the usage fixed to VirtualWall, and reach the implementation from there.
 */
#include "robot_platforms/facades/artifact_provider.h"

#include "robot_platforms/detail/typed_impl.h"

namespace vemo::features {

using robot_platforms::detail::typedImpl;
using ArtifactImpl = detail::ArtifactProviderImpl;
using Usage = ArtifactProvider::ArtifactUsage;
using RectangleArea = ArtifactProvider::RectangleArea;

std::vector<ArtifactProvider::RectangleArea> ArtifactProvider::getRectangleAreas(Usage usage) const
{
    // The pointer typedImpl returns is a temporary that lives until the end of the full
    // expression, so the feature is kept alive for the whole call. The other forwards rely on the
    // same lifetime rule.
    return typedImpl<ArtifactImpl>(*this)->getRectangleAreas(usage);
}

bool ArtifactProvider::addRectangleArea(Usage usage, const RectangleArea& area) const
{
    return typedImpl<ArtifactImpl>(*this)->addRectangleArea(usage, area);
}

bool ArtifactProvider::editRectangleArea(Usage usage, const RectangleArea& area) const
{
    return typedImpl<ArtifactImpl>(*this)->editRectangleArea(usage, area);
}

// The whole vector goes over in one call of the implementation, with a single bool for the batch;
// nothing here loops over addRectangleArea, so the result does not tell which area was refused.
bool ArtifactProvider::addRectangleAreas(Usage usage, const std::vector<RectangleArea>& areas) const
{
    return typedImpl<ArtifactImpl>(*this)->addRectangleAreas(usage, areas);
}

bool ArtifactProvider::removeRectangleAreaByIds(Usage usage, const std::vector<uint32_t>& ids) const
{
    return typedImpl<ArtifactImpl>(*this)->removeRectangleAreaByIds(usage, ids);
}

bool ArtifactProvider::clearRectangleAreas(Usage usage) const
{
    return typedImpl<ArtifactImpl>(*this)->clearRectangleAreas(usage);
}

std::vector<core::Line> ArtifactProvider::getLines(Usage usage) const
{
    return typedImpl<ArtifactImpl>(*this)->getLines(usage);
}

bool ArtifactProvider::addLine(Usage usage, const core::Line& line) const
{
    return typedImpl<ArtifactImpl>(*this)->addLine(usage, line);
}

bool ArtifactProvider::addLines(Usage usage, const std::vector<core::Line>& lines) const
{
    return typedImpl<ArtifactImpl>(*this)->addLines(usage, lines);
}

// The id travels together with its usage, so a caller must know both to remove a line.
bool ArtifactProvider::removeLineById(Usage usage, uint32_t id) const
{
    return typedImpl<ArtifactImpl>(*this)->removeLineById(usage, id);
}

bool ArtifactProvider::clearLines(Usage usage) const
{
    return typedImpl<ArtifactImpl>(*this)->clearLines(usage);
}

bool ArtifactProvider::moveLine(Usage usage, const core::Line& line) const
{
    return typedImpl<ArtifactImpl>(*this)->moveLine(usage, line);
}

bool ArtifactProvider::moveLines(Usage usage, const std::vector<core::Line>& lines) const
{
    return typedImpl<ArtifactImpl>(*this)->moveLines(usage, lines);
}

std::vector<core::RectangleF> ArtifactProvider::getMapDiscrepancyMonitorAreas() const
{
    return typedImpl<ArtifactImpl>(*this)->getMapDiscrepancyMonitorAreas();
}

bool ArtifactProvider::addMapDiscrepancyMonitorArea(const core::RectangleF& area) const
{
    return typedImpl<ArtifactImpl>(*this)->addMapDiscrepancyMonitorArea(area);
}

bool ArtifactProvider::addMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const
{
    return typedImpl<ArtifactImpl>(*this)->addMapDiscrepancyMonitorAreas(areas);
}

// Takes the rectangles themselves, where removeRectangleAreaByIds takes ids; the monitor-area
// calls carry no usage either.
bool ArtifactProvider::removeMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) const
{
    return typedImpl<ArtifactImpl>(*this)->removeMapDiscrepancyMonitorAreas(areas);
}

bool ArtifactProvider::clearMapDiscrepancyMonitorAreas() const
{
    return typedImpl<ArtifactImpl>(*this)->clearMapDiscrepancyMonitorAreas();
}

bool ArtifactProvider::setPois(const core::PoseEntryMap& pois) const
{
    return typedImpl<ArtifactImpl>(*this)->setPois(pois);
}

core::PoseEntryMap ArtifactProvider::getPois() const
{
    return typedImpl<ArtifactImpl>(*this)->getPois();
}

bool ArtifactProvider::addPoi(const core::PoseEntry& poi) const
{
    return typedImpl<ArtifactImpl>(*this)->addPoi(poi);
}

bool ArtifactProvider::editPoi(const core::PoseEntry& poi) const
{
    return typedImpl<ArtifactImpl>(*this)->editPoi(poi);
}

// The caller gives only a name and metadata, no pose; the entry that results comes back as the
// return value rather than a bool.
core::PoseEntry ArtifactProvider::addPoiOnCurrentPose(const std::string& name, const core::Metadata& metadata) const
{
    return typedImpl<ArtifactImpl>(*this)->addPoiOnCurrentPose(name, metadata);
}

std::pair<std::string, core::PoseEntry> ArtifactProvider::queryPoi(const std::string& key) const
{
    return typedImpl<ArtifactImpl>(*this)->queryPoi(key);
}

std::pair<std::string, core::PoseEntry> ArtifactProvider::queryClosestPoi(const core::Pose& pose) const
{
    return typedImpl<ArtifactImpl>(*this)->queryClosestPoi(pose);
}

bool ArtifactProvider::erasePoi(const std::string& key) const
{
    return typedImpl<ArtifactImpl>(*this)->erasePoi(key);
}

bool ArtifactProvider::clearPois() const
{
    return typedImpl<ArtifactImpl>(*this)->clearPois();
}

bool ArtifactProvider::adjustPois() const
{
    return typedImpl<ArtifactImpl>(*this)->adjustPois();
}

// Walls have no store of their own in this class: this is getLines for one usage, so a line added
// through addLine with VirtualWall is asked for here as well.
std::vector<core::Line> ArtifactProvider::getWalls() const
{
    return getLines(Usage::VirtualWall);
}

bool ArtifactProvider::addWall(const core::Line& line) const
{
    return addLine(Usage::VirtualWall, line);
}

bool ArtifactProvider::addWalls(const std::vector<core::Line>& lines) const
{
    return addLines(Usage::VirtualWall, lines);
}

// The id is a line id within the VirtualWall usage: clearWallById(7) becomes
// removeLineById(Usage::VirtualWall, 7).
bool ArtifactProvider::clearWallById(uint32_t id) const
{
    return removeLineById(Usage::VirtualWall, id);
}

// The same request as clearLines(Usage::VirtualWall), so it is not limited to lines that were
// added through addWall or addWalls.
bool ArtifactProvider::clearWalls() const
{
    return clearLines(Usage::VirtualWall);
}

} // namespace vemo::features
