/*
 * Converts the two ends of a finished drag to map points and updates the shared selection from the
 * edited model. A drag that cannot be converted picks nothing. The selection stores copies of the
 * model's items, matched by id, and it is changed before the drag ends and the change is
 * announced, so listeners see the new selection.
 */
#include "map_editor/map_editor_picker.h"

#include "algorithm/grid_cell_helper/obb_2d.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "map_editor/map_editor_canvas_map.h"
#include "map_editor/map_editor_drag.h"
#include "map_editor/map_editor_selection.h"
#include "views/map_editor_geometry.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

// The half-open rubber band between two map points.
struct Band {
    // Takes the corners in either order, so the drag may run in any direction: from (5, 4) to (2,
    // 1) gives x 2, y 1, width 3 and height 3. That band contains (2, 1) but not (5, 4).
    Band(const QPointF& a, const QPointF& b)
        : x(static_cast<float>(std::min(a.x(), b.x()))), y(static_cast<float>(std::min(a.y(), b.y()))),
          width(static_cast<float>(std::abs(b.x() - a.x()))), height(static_cast<float>(std::abs(b.y() - a.y())))
    {
    }
    bool contains(float px, float py) const { return x <= px && px < x + width && y <= py && py < y + height; }

    float x, y, width, height;
};

// Compares ids as uint32_t, so that one template serves both lines and areas.
template <typename T>
bool hasId(const std::vector<T>& items, uint32_t id)
{
    return std::any_of(items.begin(), items.end(), [&](const T& item) { return static_cast<uint32_t>(item.id) == id; });
}

// Removes the item with the id when there is one, else appends it.
template <typename T>
void toggle(std::vector<T>& items, const T& item)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const T& s) { return s.id == item.id; });
    if (found != items.end())
        items.erase(found);
    else
        items.push_back(item);
}

} // namespace

MapEditorPicker::MapEditorPicker(IMapEditorToolHost& host, const MapEditorCanvasMap& map, MapEditorDrag& drag,
                                 MapEditorSelection& selection)
    : host_(host), map_(map), drag_(drag), selection_(selection)
{
}

void MapEditorPicker::selectLines(MapEditorTool index, const QPoint& position)
{
    QPointF p0;
    QPointF p1;
    if (!map_.toMap(drag_, p0, p1)) return;
    const auto& data = host_.editedModel().data();
    const std::vector<core::Line> lines = index == MapEditorTool::SelectTrack ? data.virtualTracks : data.virtualWalls;
    if (lines.empty()) return;
    auto& selected = selection_.lines();
    if (drag_.isClick()) {
        // Where lines overlap, the first in the model's order wins, so a second click on the same
        // spot takes the same line out again.
        const auto hit =
            std::find_if(lines.begin(), lines.end(), [&](const core::Line& line) { return pickLine(p0, line); });
        if (hit != lines.end()) toggle(selected, *hit);
    } else {
        // A rectangle is convex, so a line with both ends inside lies inside entirely. The band
        // adds without removing, and the id test prevents duplicates: with 3 selected, a band over
        // 3 and 5 gives 3 and 5.
        const Band band(p0, p1);
        for (const auto& line : lines)
            if (band.contains(line.startX, line.startY) && band.contains(line.endX, line.endY)
                && !hasId(selected, static_cast<uint32_t>(line.id)))
                selected.push_back(line);
    }
    // Comes last, because the conversion and isClick() read the drag.
    drag_.endAt(position);
    host_.announceArtifactChanged();
}

void MapEditorPicker::selectAreas(int usage, const QPoint& position)
{
    QPointF p0;
    QPointF p1;
    if (!map_.toMap(drag_, p0, p1)) return;
    const auto areas = host_.editedModel().getRectangleAreas(usage);
    auto& selected = selection_.areas();
    if (drag_.isClick()) {
        const core::Vector2f q(static_cast<float>(p0.x()), static_cast<float>(p0.y()));
        for (const auto& area : areas) {
            const auto& r = area.rect;
            // The box follows the area's own direction, so a slanted area is hit by its real shape
            // and not by its upright bounds.
            const algorithm::GridCellHelper::OBB2D box(core::Vector2f(r.startX, r.startY),
                                                       core::Vector2f(r.endX, r.endY), r.halfWidth);
            // Each area under the click toggles by itself: if 1 and 2 overlap and 1 is selected,
            // the click leaves 2 selected.
            if (box.contains(q)) toggle(selected, area);
        }
    } else {
        const Band band(p0, p1);
        // The start and end points decide; the half width is not considered. An area from (1, 1)
        // to (4, 1) with half width 2 is taken by a band from (0, 0) to (5, 2).
        for (const auto& area : areas)
            if (band.contains(area.rect.startX, area.rect.startY) && band.contains(area.rect.endX, area.rect.endY)
                && !hasId(selected, area.id))
                selected.push_back(area);
    }
    selection_.showAreas(usage, selected);
    drag_.endAt(position);
    host_.announceArtifactChanged();
}

void MapEditorPicker::selectPois(const QPoint& position)
{
    auto& selected = selection_.pois();
    // Emptied up front, so the band replaces the old picks. A band without width or height
    // contains no point, so a press and release on one spot just deselects.
    selected.clear();
    QPointF p0;
    QPointF p1;
    if (!map_.toMap(drag_, p0, p1)) return;
    const Band band(p0, p1);
    for (const auto& entry : host_.editedModel().getPois()) {
        const auto& pose = entry.second.pose;
        if (band.contains(static_cast<float>(pose.x), static_cast<float>(pose.y))) selected.push_back(entry.second);
    }
    drag_.endAt(position);
    host_.announceArtifactChanged();
}

} // namespace vemo::kairon::pilot_deck
