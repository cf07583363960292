// The scheduling points of an area, kept in the area's metadata as compact
// JSON text: an elevator area's extra points as a list of [x, y] arrays, a
// restricted area's points as a list of {"x", "y"} objects. Read and written by
// the origin shift, the map editor and the area editors; pure functions, any thread.
#pragma once

#include "core/location.h"
#include "core/metadata.h"

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// False, points untouched, when the key is absent or its text is no point list.
bool readLocationsFromMetadata(const core::Metadata& metadata, const std::string& key,
                               std::vector<core::Location>& points);
// Compact text, coordinates rounded to two decimals.
void writeLocationsToMetadata(core::Metadata& metadata, const std::string& key,
                              const std::vector<core::Location>& points);

constexpr const char* restrictedSchedulingPointsKey = "restricted_scheduling_points";

// False, points untouched, when the key is absent or its text is no list of
// objects with numeric "x" and "y"; coordinates in single precision.
bool readRestrictedPoints(const core::Metadata& metadata, std::vector<core::Location>& points);
void writeRestrictedPoints(core::Metadata& metadata, const std::vector<core::Location>& points);

} // namespace vemo::kairon::pilot_deck
