// What the area kinds derive from an area's rectangle and metadata: elevator
// door sills, forbidden escape margins and the named scheduling points shown
// over restricted and elevator areas. The map layers, the painters and the
// scheduling-point panels share these. Unreadable metadata drops what it
// would produce, never the area. Pure, any thread.
#pragma once

#include "core/vector2f.h"
#include "features/artifact_provider/rectangle_area.h"

#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

using features::artifact_provider::RectangleArea;

// Front is the start edge, rear the end edge.
struct DoorSides {
    bool front = true;
    bool rear = false;
};

// "elevator_door_type": 1 rear only, 2 both, anything else (or none) front only.
DoorSides elevatorDoorSides(const core::Metadata& metadata);

// Derived records keep the id and usage, with empty metadata.
struct ElevatorSills {
    boost::optional<RectangleArea> front;
    boost::optional<RectangleArea> rear;
};

// Outside the area, as wide as it and "elevator_sill_width" deep.
ElevatorSills elevatorSills(const RectangleArea& area);
// The area shrunk by "escape_distance" on every side; none when that leaves nothing.
boost::optional<RectangleArea> escapeMargin(const RectangleArea& area);

// Names are labels only: the list keeps the stored order (ten points would
// sort "10th" before "1st").
struct NamedPoint {
    std::string name;
    core::Vector2f point;
};

// "1st", "2nd", ... over "restricted_scheduling_points".
std::vector<NamedPoint> restrictedSchedulingPoints(const RectangleArea& area);

struct ElevatorPoints {
    std::vector<NamedPoint> front;
    std::vector<NamedPoint> rear;
};

// None without "elevator_scheduling_point_dist". The default points lie that
// far beyond the start and end edges on the centre line, then the extra ones,
// named "Front-1st", "Rear-2nd" and so on.
boost::optional<ElevatorPoints> elevatorSchedulingPoints(const RectangleArea& area);

// Overlay label text: invalid UTF-8 dropped, more than 15 UTF-16 units cut to
// 15 plus " ...", never inside a surrogate pair.
std::wstring overlayLabel(const std::string& utf8);

} // namespace vemo::kairon::pilot_deck
