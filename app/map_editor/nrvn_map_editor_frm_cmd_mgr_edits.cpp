/*
 * Applies the form's one-shot edits to the edited map and its selection. Erasing removes what
 * matches the selection from the model, raises the changed flag and empties the selection. The two
 * scheduling point setters work on a copy of the one selected area and pass it to
 * storeSelectedArea, which brings the model, the selection, the view service and the host into
 * step.
 */
#include "map_editor/nrvn_map_editor_frm_cmd_mgr.h"

#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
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
        // Takes out one line per selected entry: with ids 3, 7, 7 and a single selected 7, one 7
        // remains. An id that is not found is skipped.
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const core::Line& line) { return line.id == selected.id; });
        if (found == lines.end()) continue;
        lines.erase(found);
        erased = true;
    }
    return erased;
}

// The id alone does not identify an area: id 4 with usage 1 and id 4 with usage 2 are different
// areas.
bool sameArea(const features::artifact_provider::RectangleArea& a, const features::artifact_provider::RectangleArea& b)
{
    return a.id == b.id && a.usage == b.usage;
}

} // namespace

void NrvnMapEditorFrmCmdMgr::eraseSelectedWalls()
{
    auto& data = host_.editedModel().data();
    // The flag is only ever raised here, so an erase without a match keeps an earlier change
    // marked.
    if (eraseById(data.virtualWalls, lineSelection_)) data.virtualWallsChanged = true;
    lineSelection_.clear();
}

void NrvnMapEditorFrmCmdMgr::eraseSelectedTracks()
{
    auto& data = host_.editedModel().data();
    if (eraseById(data.virtualTracks, lineSelection_)) data.virtualTracksChanged = true;
    lineSelection_.clear();
}

void NrvnMapEditorFrmCmdMgr::eraseSelectedAreas()
{
    auto& map = host_.editedModel().data().rectangleAreaMap;
    // On an early return the selection is left as it was.
    if ((currentTool_ != MapEditorTool::SelectArea && currentTool_ != MapEditorTool::MoveArea) || map.isNull()
        || areaSelection_.empty())
        return;
    std::vector<RectangleArea> areas;
    map.getAreas(areas);
    areas.erase(std::remove_if(areas.begin(), areas.end(),
                               [this](const RectangleArea& area) {
                                   return std::any_of(areaSelection_.begin(), areaSelection_.end(),
                                                      [&](const RectangleArea& s) { return sameArea(s, area); });
                               }),
                areas.end());
    // The map must be emptied before the survivors go back in, or they would be there twice. Of
    // five areas with two selected, three are appended.
    map.clear();
    map.appendAreas(areas);
    host_.editedModel().data().rectangleAreasChanged = true;
    areaSelection_.clear();
    if (service_) service_->clearSelectedAreas();
}

void NrvnMapEditorFrmCmdMgr::replaceRectangleArea(const RectangleArea& area)
{
    auto& map = host_.editedModel().data().rectangleAreaMap;
    if (map.isNull()) return;
    // Replaces the first match and stops; without a match the map stays as it is. No changed flag
    // is raised here, so storeSelectedArea does that itself.
    for (size_t i = 0; i < map.getAreaCount(); ++i) {
        if (!sameArea(map.areaAt(i), area)) continue;
        map.areaAt(i) = area;
        return;
    }
}

void NrvnMapEditorFrmCmdMgr::storeSelectedArea(const RectangleArea& area)
{
    host_.editedModel().data().rectangleAreasChanged = true;
    replaceRectangleArea(area);
    // Needs a selection that is not empty, which both callers ensure by requiring exactly one
    // area. It is updated before the service receives it, so the view gets the new metadata.
    areaSelection_.front() = area;
    if (service_) service_->setRectangleAreas(static_cast<int>(area.usage), areaSelection_);
    host_.announceArtifactChanged();
}

void NrvnMapEditorFrmCmdMgr::setElevatorSchedulingPoints(bool rear, const std::vector<core::Location>& points)
{
    // With no area or several selected there is no single target, so nothing is written.
    if (areaSelection_.size() != 1) return;
    RectangleArea copy = areaSelection_.front();
    writeLocationsToMetadata(copy.metadata,
                             rear ? "elevator_extra_rear_scheduling_points" : "elevator_extra_front_scheduling_points",
                             points);
    storeSelectedArea(copy);
}

void NrvnMapEditorFrmCmdMgr::setRestrictedSchedulingPoints(const std::vector<core::Location>& points)
{
    if (areaSelection_.size() != 1) return;
    RectangleArea copy = areaSelection_.front();
    writeRestrictedPoints(copy.metadata, points);
    storeSelectedArea(copy);
}

} // namespace vemo::kairon::pilot_deck
