// The metadata keys the robot reads with every rectangle area, one table over
// the five kinds that have any, and the two scheduling-point list forms.
// Typed values go through core::setTyped / core::getTyped (compact JSON text
// with its line feed); "elevator_id" alone is raw text. Pure, any thread.
#pragma once

#include "core/location.h"
#include "core/metadata.h"
#include "core/vector2f.h"
#include "features/artifact_provider/artifact_usage.h"

#include <vector>

namespace vemo::kairon::pilot_deck::area_keys {

constexpr const char* restrictedRobotsNumberLimit = "restricted_robots_number_limit";
constexpr const char* restrictedSchedulingPoints = "restricted_scheduling_points";
constexpr const char* elevatorId = "elevator_id";
constexpr const char* elevatorSillWidth = "elevator_sill_width";
constexpr const char* elevatorSchedulingPointDist = "elevator_scheduling_point_dist";
constexpr const char* elevatorDepthValidHalfAngle = "elevator_depth_valid_half_angle";
constexpr const char* elevatorDisableDefaultSchedulingPoint = "elevator_disable_default_scheduling_point";
constexpr const char* elevatorDoorType = "elevator_door_type";
constexpr const char* elevatorExtraFrontSchedulingPoints = "elevator_extra_front_scheduling_points";
constexpr const char* elevatorExtraRearSchedulingPoints = "elevator_extra_rear_scheduling_points";
constexpr const char* escapeDistance = "escape_distance";
constexpr const char* dangerousAreaType = "dangerous_area_type";
constexpr const char* maxLineSpeed = "max_line_speed";

} // namespace vemo::kairon::pilot_deck::area_keys

namespace vemo::kairon::pilot_deck {

enum class AreaValueForm { rawText, jsonInteger, jsonNumber, jsonBoolean, restrictedPoints, elevatorPoints };

struct AreaMetadataKey {
    features::artifact_provider::ArtifactUsage usage;
    const char* key;
    AreaValueForm form;
};

// Every key of every kind, in the order the kind's dialog writes them.
extern const std::vector<AreaMetadataKey> areaMetadataKeys;

// Restricted points: [{"x":..,"y":..},...], "[]\n" when empty; a missing
// member reads as 0. False, points unchanged, when the key is missing, its
// root is no array or an element does not convert.
bool readRestrictedPoints(const core::Metadata& metadata, std::vector<core::Vector2f>& points);
void writeRestrictedPoints(core::Metadata& metadata, const std::vector<core::Vector2f>& points);

// Elevator points under either extra-points key: [[x,y],...] rounded to
// hundredths, "null\n" when empty; z reads as 0. False, points unchanged, when
// the key is missing, the root is neither an array nor null, or an element is
// not an array of two numbers (an object, say). No length limit on reading.
bool readElevatorPoints(const core::Metadata& metadata, const char* key, std::vector<core::Location>& points);
void writeElevatorPoints(core::Metadata& metadata, const char* key, const std::vector<core::Location>& points);

} // namespace vemo::kairon::pilot_deck
