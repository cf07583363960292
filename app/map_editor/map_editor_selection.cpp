/*
 * Holds copies of the picked items and applies edits to the edited map by finding the originals
 * again, lines by id and areas by id and usage. Edits of the map raise the model's matching
 * changed flag. The scheduling-point setters change a copy of the one selected area and pass it to
 * storeSelectedArea(), which brings the map, the selection and the area editors into line before
 * it announces the change.
 */
#include "map_editor/map_editor_selection.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

// Removes the first line with each selected line's id; true when any went.
bool eraseById(std::vector<core::Line>& lines, const std::vector<core::Line>& selection)
{
    bool erased = false;
    for (const auto& selected : selection) {
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const core::Line& line) { return line.id == selected.id; });
        // A selected line that the map no longer has is skipped. Erasing 2 and 9 from 1, 2, 3
        // leaves 1, 3 and returns true; erasing 9 alone returns false, and the caller raises no
        // flag.
        if (found == lines.end()) continue;
        lines.erase(found);
        erased = true;
    }
    return erased;
}

// An id counts within its usage, so areas with the same id but different usages are told apart.
bool sameArea(const features::artifact_provider::RectangleArea& a, const features::artifact_provider::RectangleArea& b)
{
    return a.id == b.id && a.usage == b.usage;
}

} // namespace

MapEditorSelection::MapEditorSelection(IMapEditorToolHost& host, IMapEditorLayerEditors* service)
    : host_(host), service_(service)
{
}

void MapEditorSelection::reset()
{
    lines_.clear();
    lineStash_.clear();
    areas_.clear();
    movedAreas_.clear();
    hideAreas();
    pois_.clear();
}

// Swapping twice restores the first state. The area editors are not told, so a caller that wants
// the other buffer shown has to call showAreas(). Points of interest have no second buffer.
void MapEditorSelection::exchangeBuffers()
{
    lines_.swap(lineStash_);
    areas_.swap(movedAreas_);
}

void MapEditorSelection::showAreas(int usage, const std::vector<RectangleArea>& areas) const
{
    if (service_) service_->setRectangleAreas(usage, areas);
}

void MapEditorSelection::hideAreas() const
{
    if (service_) service_->clearSelectedAreas();
}

// The line buffer does not record whether it holds walls or tracks, so the caller must choose the
// erase that fits the select tool; the ids alone would match lines of the other kind.
void MapEditorSelection::eraseWalls()
{
    auto& data = host_.editedModel().data();
    if (eraseById(data.virtualWalls, lines_)) data.virtualWallsChanged = true;
    lines_.clear();
}

void MapEditorSelection::eraseTracks()
{
    auto& data = host_.editedModel().data();
    if (eraseById(data.virtualTracks, lines_)) data.virtualTracksChanged = true;
    lines_.clear();
}

void MapEditorSelection::eraseAreas()
{
    auto& map = host_.editedModel().data().rectangleAreaMap;
    if (map.isNull() || areas_.empty()) return;
    std::vector<RectangleArea> areas;
    map.getAreas(areas);
    areas.erase(std::remove_if(areas.begin(), areas.end(),
                               [this](const RectangleArea& area) {
                                   return std::any_of(areas_.begin(), areas_.end(),
                                                      [&](const RectangleArea& s) { return sameArea(s, area); });
                               }),
                areas.end());
    // The map is rebuilt from the filtered copy, in which the remaining areas keep their order.
    map.clear();
    map.appendAreas(areas);
    host_.editedModel().data().rectangleAreasChanged = true;
    areas_.clear();
    hideAreas();
}

// Replaces the first match and changes nothing when there is none. It raises no changed flag, so
// that is up to the caller, as in storeSelectedArea().
void MapEditorSelection::replaceArea(const RectangleArea& area)
{
    auto& map = host_.editedModel().data().rectangleAreaMap;
    if (map.isNull()) return;
    for (size_t i = 0; i < map.getAreaCount(); ++i) {
        if (!sameArea(map.areaAt(i), area)) continue;
        map.areaAt(i) = area;
        return;
    }
}

// Needs a selected area, since it writes to the front of the selection; both callers make sure
// there is exactly one. The announcement comes last, so listeners read the new area.
void MapEditorSelection::storeSelectedArea(const RectangleArea& area)
{
    host_.editedModel().data().rectangleAreasChanged = true;
    replaceArea(area);
    areas_.front() = area;
    showAreas(static_cast<int>(area.usage), areas_);
    host_.announceArtifactChanged();
}

void MapEditorSelection::setElevatorSchedulingPoints(bool rear, const std::vector<core::Location>& points)
{
    if (areas_.size() != 1) return;
    RectangleArea copy = areas_.front();
    // The rear flag chooses the metadata key, so writing one end's points leaves the other end's
    // entry as it was.
    writeLocationsToMetadata(copy.metadata,
                             rear ? "elevator_extra_rear_scheduling_points" : "elevator_extra_front_scheduling_points",
                             points);
    storeSelectedArea(copy);
}

void MapEditorSelection::setRestrictedSchedulingPoints(const std::vector<core::Location>& points)
{
    if (areas_.size() != 1) return;
    RectangleArea copy = areas_.front();
    writeRestrictedPoints(copy.metadata, points);
    storeSelectedArea(copy);
}

} // namespace vemo::kairon::pilot_deck
