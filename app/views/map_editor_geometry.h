// The map editor tools' shared geometry: picking lines and their ends, the
// heading of a line or towards the cursor, and whether a track keeps a robot
// clear of the grid's obstacles. Single precision where the tools draw; plain
// functions, no state.
#pragma once

#include "core/line.h"
#include "features/artifact_provider/rectangle_area.h"
#include "views/map_editor_tool.h"

#include <QPointF>

namespace vemo::kairon::pilot_deck {

class IMapManager;

// The foot of the perpendicular lies strictly between the ends and the point
// is at most 0.05 m from the line.
bool pickLine(const QPointF& point, const core::Line& line);
// Within 0.05 m of an end; Both when the two ends are as near.
LineEnd pickLineEnd(const QPointF& point, const core::Line& line);
// Start or End when the point lies on that short side of the area's box.
LineEnd pickAreaEnd(const QPointF& point, const features::artifact_provider::RectangleArea& area);

struct LineDirection {
    float length = 0;
    // Radians in [0, 2π); 0 for a line of no length.
    float heading = 0;
};
LineDirection lineDirection(const core::Line& line);

// The yaw from (x, y) towards the target, rounded to single precision; none
// when the target lies on the point.
bool headingTowards(double x, double y, const QPointF& target, double& yaw);

// A robot of that diameter swept along the track, lengthened by its radius at
// both ends, meets a cell below -10. Cells off the map read 0, that is free.
bool isTrackBlocked(const core::Line& line, float robotSize, const IMapManager& grid);

} // namespace vemo::kairon::pilot_deck
