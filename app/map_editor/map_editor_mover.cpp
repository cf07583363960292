/*
 * Moves the selected areas, walls and tracks by a drag. Areas are previewed: each move event
 * derives copies from the unmoved selection, and the release checks these copies and makes them
 * the selection. Lines are computed only at the release. A press on an end moves that end, a press
 * elsewhere the whole selection, and a move that would leave the map is refused with a warning and
 * changes neither selection nor model.
 */
#include "map_editor/map_editor_mover.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "map_editor/map_editor_canvas_map.h"
#include "map_editor/map_editor_drag.h"
#include "map_editor/map_editor_selection.h"
#include "map_editor/map_editor_text.h"
#include "views/map_editor_geometry.h"
#include "views/nrvn_map_editor_map_view.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

void shiftCorner(float& x, float& y, const QPointF& delta)
{
    x += static_cast<float>(delta.x());
    y += static_cast<float>(delta.y());
}

} // namespace

MapEditorMover::MapEditorMover(IMapEditorToolHost& host, const MapEditorCanvasMap& map, MapEditorDrag& drag,
                               MapEditorSelection& selection)
    : host_(host), map_(map), drag_(drag), selection_(selection)
{
}

void MapEditorMover::previewAreaMove(MapEditorTool index, int usage)
{
    if (index != MapEditorTool::MoveArea) return;
    QPointF p0;
    QPointF p1;
    if (!map_.toMap(drag_, p0, p1)) return;
    const QPointF delta = p1 - p0;
    const auto& selected = selection_.areas();
    auto& moved = selection_.movedAreas();
    // The copies are refilled when their count does not match the selection, so that moved[i]
    // belongs to selected[i] below.
    if (moved.size() != selected.size()) moved = selected;
    bool endMoved = false;
    for (size_t i = 0; i < selected.size() && !endMoved; ++i) {
        // The press is tested against the unmoved area, so the same corner is found at each event
        // of one drag. The first area hit ends the loop, and the others stay put.
        const LineEnd end = pickAreaEnd(p0, selected[i]);
        if (end == LineEnd::None) continue;
        auto& rect = moved[i].rect;
        const auto& from = selected[i].rect;
        if (end == LineEnd::Start) {
            // Starts again from the unmoved corner because delta counts from the press, not from
            // the last event. With a corner at 2.0, deltas of 0.5 and then 0.8 end at 2.8, not at
            // 3.3.
            rect.startX = from.startX;
            rect.startY = from.startY;
            shiftCorner(rect.startX, rect.startY, delta);
        } else {
            rect.endX = from.endX;
            rect.endY = from.endY;
            shiftCorner(rect.endX, rect.endY, delta);
        }
        rect.boundingBox();
        endMoved = true;
    }
    if (!endMoved) {
        for (size_t i = 0; i < selected.size(); ++i) {
            auto& rect = moved[i].rect;
            rect = selected[i].rect;
            shiftCorner(rect.startX, rect.startY, delta);
            shiftCorner(rect.endX, rect.endY, delta);
            rect.boundingBox();
        }
    }
    selection_.showAreas(usage, moved);
}

void MapEditorMover::commitMove(MapEditorTool index, int kind, const QPoint& position)
{
    QPointF p0;
    QPointF p1;
    if (!map_.endDrag(drag_, position, p0, p1)) return;
    // Areas get no delta, since the last preview already holds their new place; lines get the
    // press and the full way of the drag.
    const bool moved =
        index == MapEditorTool::MoveArea ? moveAreas(kind) : moveLines(index == MapEditorTool::MoveTrack, p0, p1 - p0);
    if (!moved) return;
    host_.mapView().reload();
    host_.mapView().update();
}

bool MapEditorMover::moveAreas(int usage)
{
    auto& selected = selection_.areas();
    auto& moved = selection_.movedAreas();
    // No move event since the tool started: nothing moved.
    if (moved.size() != selected.size()) moved = selected;
    const bool outside = std::any_of(moved.begin(), moved.end(), [&](const auto& area) {
        return !map_.contains(area.rect.startX, area.rect.startY) || !map_.contains(area.rect.endX, area.rect.endY);
    });
    if (outside) {
        map_.warn(mapEditorText("Rectangle areas can not be moved outside the map area"));
        // The copies go back to the unmoved areas and are shown again, because the preview has
        // already drawn them outside the map.
        moved = selected;
        selection_.showAreas(usage, selected);
        return false;
    }
    selected = moved;
    host_.editedModel().data().rectangleAreasChanged = true;
    for (const auto& area : selected) selection_.replaceArea(area);
    return true;
}

bool MapEditorMover::moveLines(bool track, const QPointF& from, const QPointF& delta)
{
    auto& selected = selection_.lines();
    // All shifts are made on a copy, so a refusal can return from the middle of the loop with
    // nothing to undo.
    std::vector<core::Line> moved = selected;
    std::vector<core::Line> grabbed;
    for (auto& line : moved) {
        const LineEnd end = pickLineEnd(from, line);
        if (end == LineEnd::None) {
            shiftCorner(line.startX, line.startY, delta);
            shiftCorner(line.endX, line.endY, delta);
            continue;
        }
        // Written as two exclusions, so that a pick that is neither Start nor End alone shifts
        // both ends.
        if (end != LineEnd::End) shiftCorner(line.startX, line.startY, delta);
        if (end != LineEnd::Start) shiftCorner(line.endX, line.endY, delta);
        grabbed.push_back(line);
        if (!acceptMovedLine(line, track)) return false;
    }
    // One grabbed end is enough to discard the whole-line shifts in moved. Tracks (0,0)-(1,0) and
    // (1,0)-(1,1), both picked at (1,0) and dragged by (0,0.5), become (0,0)-(1,0.5) and
    // (1,0.5)-(1,1), so their joint holds.
    if (grabbed.empty()) {
        for (const auto& line : moved)
            if (!acceptMovedLine(line, track)) return false;
        selected = moved;
    } else {
        for (const auto& line : grabbed)
            std::replace_if(
                selected.begin(), selected.end(), [&](const core::Line& s) { return s.id == line.id; }, line);
    }
    // Only lines that really changed are written to the model. They are matched by id, which works
    // only while ids are unique within the list.
    const auto& changed = grabbed.empty() ? moved : grabbed;
    auto& data = host_.editedModel().data();
    auto& lines = track ? data.virtualTracks : data.virtualWalls;
    for (const auto& line : changed)
        std::replace_if(
            lines.begin(), lines.end(), [&](const core::Line& old) { return old.id == line.id; }, line);
    (track ? data.virtualTracksChanged : data.virtualWallsChanged) = true;
    return true;
}

// Gives the warning itself, so callers just stop on false. The blocked check applies to tracks
// alone and runs only for a line inside the map.
bool MapEditorMover::acceptMovedLine(const core::Line& line, bool track) const
{
    if (!map_.contains(line)) {
        map_.warn(mapEditorText("Virtual lines can not be moved outside the map area"));
        return false;
    }
    if (track && map_.isTrackBlocked(line)) {
        map_.warnTrackBlocked();
        return false;
    }
    return true;
}

} // namespace vemo::kairon::pilot_deck
