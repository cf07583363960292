// What the map editor's select tools picked: walls or tracks, rectangle areas
// and points of interest, with a second buffer of lines and of areas that
// parks the selection while a select tool hands over to a move tool (and holds
// the moved copies of the areas during a move); and the form's one-shot edits
// of the edited map that act on the selection. The area editors show the areas
// handed to them. Owned by the tool manager; GUI thread.
#pragma once

#include "core/line.h"
#include "core/location.h"
#include "core/pose_entry.h"
#include "features/artifact_provider/rectangle_area.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

class IMapEditorToolHost;
class IMapEditorLayerEditors;

class MapEditorSelection {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    // service may be null: no area editor then shows anything.
    MapEditorSelection(IMapEditorToolHost& host, IMapEditorLayerEditors* service);

    std::vector<core::Line>& lines() { return lines_; }
    const std::vector<core::Line>& lines() const { return lines_; }
    std::vector<RectangleArea>& areas() { return areas_; }
    const std::vector<RectangleArea>& areas() const { return areas_; }
    std::vector<RectangleArea>& movedAreas() { return movedAreas_; }
    const std::vector<RectangleArea>& movedAreas() const { return movedAreas_; }
    std::vector<core::PoseEntry>& pois() { return pois_; }
    const std::vector<core::PoseEntry>& pois() const { return pois_; }

    // Empties every buffer; the area editors show nothing.
    void reset();
    // Lines with the parked lines, areas with the moved copies.
    void exchangeBuffers();
    // The area editor of the usage shows the areas.
    void showAreas(int usage, const std::vector<RectangleArea>& areas) const;
    void hideAreas() const;

    // Each removes the first wall or track with a selected line's id; the selection empties.
    void eraseWalls();
    void eraseTracks();
    // Every area of the map with a selected area's id and usage goes; nothing without a selection.
    void eraseAreas();
    // The edited map's area with the same id and usage becomes the copy.
    void replaceArea(const RectangleArea& area);
    // Into the one selected area's metadata; nothing unless exactly one is selected.
    void setElevatorSchedulingPoints(bool rear, const std::vector<core::Location>& points);
    void setRestrictedSchedulingPoints(const std::vector<core::Location>& points);

private:
    // The copy replaces the selected area in the map and the selection.
    void storeSelectedArea(const RectangleArea& area);

    IMapEditorToolHost& host_;
    IMapEditorLayerEditors* const service_;
    std::vector<core::Line> lines_;
    std::vector<core::Line> lineStash_;
    std::vector<RectangleArea> areas_;
    std::vector<RectangleArea> movedAreas_;
    std::vector<core::PoseEntry> pois_;
};

} // namespace vemo::kairon::pilot_deck
