// The arithmetic of tying a floor to the default floor of a multi-floor set:
// elevator poses from elevator areas, the reading of the transform tool's
// output, the prediction of the default floor's elevators in a floor's frame
// and the readers of the floor entries a multi-floor file carries. The tool's
// output and the file entries come from outside and are read defensively.
// Pure functions, any thread.
#pragma once

#include "core/metadata.h"
#include "core/oriented_rect.h"
#include "core/pose.h"
#include "features/artifact_provider/rectangle_area.h"
#include "robot_platforms/objects/floor_map_file.h"

#include <QString>
#include <QStringList>

#include <boost/optional.hpp>

#include <map>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// Elevator id → pose, in ascending id order.
using ElevatorPoses = std::map<QString, core::Pose>;

// Where a floor's frame sits in the default floor's: a point p of the floor is
// at R(z)·p + (x, y) there; z is the yaw, as the files name it.
using FloorTransform = robot_platforms::objects::FloorMapFile::Transform;

inline constexpr const char* elevatorIdKey = "elevator_id";
inline constexpr double elevatorTolerance = 1.0;

// Angles: value wrapped into [low, high) (bounds swapped when given the other way round).
double wrapToRange(double low, double high, double value);

// The middle of the area's centre line, facing from its end to its start:
// start (2, 0), end (0, 0) give (1, 0) with yaw 0.
core::Pose elevatorPoseOf(const core::OrientedRect& rect);
// Areas with a non-empty id only; of two areas with one id the first wins.
ElevatorPoses elevatorPosesOf(const std::vector<features::artifact_provider::RectangleArea>& areas);
// The id of every area that has the key (an empty one too), in area order.
QStringList elevatorIdsOf(const std::vector<features::artifact_provider::RectangleArea>& areas);

// The last line of the tool's output, "[0.93] (1.5, -2, 0.25)": the goodness
// between the first brackets (0 when missing or not a number) and the
// transform between the first parentheses, exactly three comma-separated
// numbers of which one that does not read is 0.
struct TransformToolLine {
    float goodness = 0;
    boost::optional<FloorTransform> transform;
};
TransformToolLine parseTransformToolLine(const QString& line);

// The reference elevators that the floor also has, seen in the floor's frame.
ElevatorPoses predictElevators(const FloorTransform& transform, const ElevatorPoses& reference,
                               const ElevatorPoses& floor);
// False when a predicted elevator lies more than elevatorTolerance from the floor's own.
bool elevatorsAgree(const ElevatorPoses& predicted, const ElevatorPoses& floor);

// The JSON object {"x", "y", "z"} under key, a missing member counting as 0;
// false and t unchanged when the key is missing, the text does not parse or a
// member is not a number.
bool readTransform(const core::Metadata& metadata, const std::string& key, FloorTransform& t);
// A floor's "order" as std::stoi reads it ("12abc" is 12); false when it does not.
bool readFloorOrder(const std::string& text, int& order);

} // namespace vemo::kairon::pilot_deck
