/*
 * Turns mouse drags into changes of the selection and, for moves, of the edited model. A handler
 * first converts the drag to two map points, p0 and p1, and stops when that fails. Selecting puts
 * copies of lines, areas or POIs into selection_, so a move can be worked out on copies and reach
 * the model only once it is accepted. An area move has two stages: the preview keeps shifted
 * copies next to the selected areas, and the commit takes those copies over. A line move is
 * computed and checked entirely in the commit.
 */
#include "map_editor/nrvn_map_editor_frm_cmd_mgr.h"

#include "algorithm/grid_cell_helper/obb_2d.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "views/map_editor_geometry.h"
#include "views/nrvn_map_editor_map_view.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <QRectF>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

using Tool = MapEditorTool;

// The half-open rubber band between two map points.
struct Band {
    // The corners may come in any order: (4, 1) and (2, 5) give x = 2, y = 1, width = 2 and height
    // = 4.
    Band(const QPointF& a, const QPointF& b)
        : x(static_cast<float>(std::min(a.x(), b.x()))), y(static_cast<float>(std::min(a.y(), b.y()))),
          width(static_cast<float>(std::abs(b.x() - a.x()))), height(static_cast<float>(std::abs(b.y() - a.y())))
    {
    }
    // The low edges belong to the band and the high edges do not: a band from (2, 1) to (4, 5)
    // holds (2, 1) but not (4, 5). With zero width or height it holds no point.
    bool contains(float px, float py) const { return x <= px && px < x + width && y <= py && py < y + height; }

    float x, y, width, height;
};

void shiftCorner(float& x, float& y, const QPointF& delta)
{
    x += static_cast<float>(delta.x());
    y += static_cast<float>(delta.y());
}

// Both ids are compared as uint32_t, so callers cast a line's id before passing it.
template <typename T>
bool hasId(const std::vector<T>& items, uint32_t id)
{
    return std::any_of(items.begin(), items.end(), [&](const T& item) { return static_cast<uint32_t>(item.id) == id; });
}

} // namespace

// A click toggles one line, while a rubber band only adds. SelectTrack works on the virtual
// tracks, and any other tool value on the virtual walls.
void NrvnMapEditorFrmCmdMgr::selectLines(MapEditorTool index)
{
    QPointF p0;
    QPointF p1;
    if (!map_.toMap(drag_, p0, p1)) return;
    const auto& data = host_.editedModel().data();
    const std::vector<core::Line> lines = index == Tool::SelectTrack ? data.virtualTracks : data.virtualWalls;
    if (lines.empty()) return;
    if (drag_.isClick()) {
        // Where lines overlap, the first hit in model order wins, so one click changes one line at
        // most.
        const auto hit =
            std::find_if(lines.begin(), lines.end(), [&](const core::Line& line) { return pickLine(p0, line); });
        if (hit != lines.end()) {
            // The selection is searched by id because it holds copies: a line that is already
            // selected is dropped, any other is added.
            const auto selected = std::find_if(selection_.lines().begin(), selection_.lines().end(),
                                               [&](const core::Line& line) { return line.id == hit->id; });
            if (selected != selection_.lines().end())
                selection_.lines().erase(selected);
            else
                selection_.lines().push_back(*hit);
        }
    } else {
        const Band band(p0, p1);
        // A line counts only when both of its ends are in the band; one that merely crosses it is
        // left out. The id test keeps a second band over the same lines from adding duplicates.
        for (const auto& line : lines)
            if (band.contains(line.startX, line.startY) && band.contains(line.endX, line.endY)
                && !hasId(selection_.lines(), static_cast<uint32_t>(line.id)))
                selection_.lines().push_back(line);
    }
    drag_.endAt(current_);
    host_.announceArtifactChanged();
}

// Same scheme as for lines, limited to the areas of one usage, except that a click toggles every
// area under the point and not just the first.
void NrvnMapEditorFrmCmdMgr::selectAreas(int usage)
{
    QPointF p0;
    QPointF p1;
    if (!map_.toMap(drag_, p0, p1)) return;
    const auto areas = host_.editedModel().getRectangleAreas(usage);
    if (drag_.isClick()) {
        const core::Vector2f q(static_cast<float>(p0.x()), static_cast<float>(p0.y()));
        for (const auto& area : areas) {
            const auto& r = area.rect;
            // The area is a box around the segment from start to end, halfWidth to each side, so a
            // click is tested against the rotated shape and not against an upright rectangle.
            const algorithm::GridCellHelper::OBB2D box(core::Vector2f(r.startX, r.startY),
                                                       core::Vector2f(r.endX, r.endY), r.halfWidth);
            if (!box.contains(q)) continue;
            const auto selected = std::find_if(selection_.areas().begin(), selection_.areas().end(),
                                               [&](const RectangleArea& s) { return s.id == area.id; });
            if (selected != selection_.areas().end())
                selection_.areas().erase(selected);
            else
                selection_.areas().push_back(area);
        }
    } else {
        // The band looks at the two segment ends only; halfWidth plays no part, so an area may
        // stick out of the band and still be taken.
        const Band band(p0, p1);
        for (const auto& area : areas)
            if (band.contains(area.rect.startX, area.rect.startY) && band.contains(area.rect.endX, area.rect.endY)
                && !hasId(selection_.areas(), area.id))
                selection_.areas().push_back(area);
    }
    selection_.showAreas(usage, selection_.areas());
    drag_.endAt(current_);
    host_.announceArtifactChanged();
}

// Shows where the selected areas would land without touching selection_.areas() or the model. If
// p0 lies on an end of an area, only that end follows the drag; otherwise all selected areas shift
// as a whole.
void NrvnMapEditorFrmCmdMgr::previewAreaMove(MapEditorTool index, int usage)
{
    if (index != Tool::MoveArea) return;
    QPointF p0;
    QPointF p1;
    if (!map_.toMap(drag_, p0, p1)) return;
    const QPointF delta = p1 - p0;
    // The loops below use one index for both lists, so the moved list must have the same length as
    // the selection before they start.
    if (selection_.movedAreas().size() != selection_.areas().size()) selection_.movedAreas() = selection_.areas();
    bool endMoved = false;
    // Stops at the first area with an end under p0, so a drag never pulls the ends of two areas.
    for (size_t i = 0; i < selection_.areas().size() && !endMoved; ++i) {
        const LineEnd end = pickAreaEnd(p0, selection_.areas()[i]);
        if (end == LineEnd::None) continue;
        auto& rect = selection_.movedAreas()[i].rect;
        const auto& from = selection_.areas()[i].rect;
        if (end == LineEnd::Start) {
            // Starts again from the unmoved corner because delta covers the whole drag so far.
            // With a start at (1, 1), deltas of (1, 0) and then (2, 1) give (2, 1) and then (3,
            // 2); adding to the last preview would sum them.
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
        for (size_t i = 0; i < selection_.areas().size(); ++i) {
            auto& rect = selection_.movedAreas()[i].rect;
            rect = selection_.areas()[i].rect;
            shiftCorner(rect.startX, rect.startY, delta);
            shiftCorner(rect.endX, rect.endY, delta);
            rect.boundingBox();
        }
    }
    selection_.showAreas(usage, selection_.movedAreas());
}

// Warns and returns false on the first rule broken. The obstacle test applies to tracks only, so
// walls may be put next to obstacles.
bool NrvnMapEditorFrmCmdMgr::acceptMovedLine(const core::Line& line, bool track) const
{
    if (!map_.contains(line)) {
        warn("Virtual lines can not be moved outside the map area");
        return false;
    }
    if (track && isTrackBlocked(line)) {
        warn("Virtual track cross or near the obstacle");
        return false;
    }
    return true;
}

// Writes a finished move into the selection and the model, or leaves the model as it was when an
// item is refused. The kind is used only to redraw areas.
void NrvnMapEditorFrmCmdMgr::commitMove(MapEditorTool index, int kind)
{
    QPointF p0;
    QPointF p1;
    if (!takeDrag(p0, p1)) return;
    const QPointF delta = p1 - p0;
    auto& data = host_.editedModel().data();
    if (index == Tool::MoveArea) {
        // Without a matching preview the areas are committed where they stand.
        if (selection_.movedAreas().size() != selection_.areas().size()) selection_.movedAreas() = selection_.areas();
        const bool outside = std::any_of(selection_.movedAreas().begin(), selection_.movedAreas().end(), [&](const RectangleArea& moved) {
            return !map_.contains(moved.rect.startX, moved.rect.startY) || !map_.contains(moved.rect.endX, moved.rect.endY);
        });
        if (outside) {
            warn("Rectangle areas can not be moved outside the map area");
            // Drops the refused preview, so the screen and the next commit start again from the
            // unmoved areas.
            selection_.movedAreas() = selection_.areas();
            selection_.showAreas(kind, selection_.areas());
            return;
        }
        selection_.areas() = selection_.movedAreas();
        data.rectangleAreasChanged = true;
        for (const auto& moved : selection_.areas()) selection_.replaceArea(moved);
    } else {
        const bool track = index == Tool::MoveTrack;
        // Works on copies: a refusal in the loops below returns before the selection or the model
        // has changed.
        std::vector<core::Line> moved = selection_.lines();
        std::vector<core::Line> grabbed;
        for (auto& line : moved) {
            const LineEnd end = pickLineEnd(p0, line);
            // This shift counts only if no line is grabbed by an end, so its check waits until
            // that is known.
            if (end == LineEnd::None) {
                shiftCorner(line.startX, line.startY, delta);
                shiftCorner(line.endX, line.endY, delta);
                continue;
            }
            // An end value of Start passes only the first test and End only the second, so the
            // opposite end stays put.
            if (end != LineEnd::End) shiftCorner(line.startX, line.startY, delta);
            if (end != LineEnd::Start) shiftCorner(line.endX, line.endY, delta);
            grabbed.push_back(line);
            if (!acceptMovedLine(line, track)) return;
        }
        // One grabbed end turns the move into an end move. With lines A and B selected and p0 on
        // the end of A, A is reshaped and the shifted copy of B is thrown away.
        if (grabbed.empty()) {
            for (const auto& line : moved)
                if (!acceptMovedLine(line, track)) return;
            selection_.lines() = moved;
        } else {
            for (const auto& line : grabbed)
                std::replace_if(
                    selection_.lines().begin(), selection_.lines().end(),
                    [&](const core::Line& selected) { return selected.id == line.id; }, line);
        }
        const auto& changed = grabbed.empty() ? moved : grabbed;
        auto& lines = track ? data.virtualTracks : data.virtualWalls;
        // Model lines are matched by id and replaced in place, which keeps their order.
        for (const auto& line : changed)
            std::replace_if(
                lines.begin(), lines.end(), [&](const core::Line& old) { return old.id == line.id; }, line);
        (track ? data.virtualTracksChanged : data.virtualWallsChanged) = true;
    }
    host_.mapView().reload();
    host_.mapView().update();
}

// Unlike lines and areas, POIs are not added up: each call starts from an empty selection, so a
// band over bare floor deselects them all. There is no click toggle here.
void NrvnMapEditorFrmCmdMgr::selectPois()
{
    selection_.pois().clear();
    QPointF p0;
    QPointF p1;
    if (!map_.toMap(drag_, p0, p1)) return;
    const Band band(p0, p1);
    for (const auto& entry : host_.editedModel().getPois()) {
        const auto& pose = entry.second.pose;
        if (band.contains(static_cast<float>(pose.x), static_cast<float>(pose.y))) selection_.pois().push_back(entry.second);
    }
    drag_.endAt(current_);
    host_.announceArtifactChanged();
}

} // namespace vemo::kairon::pilot_deck
