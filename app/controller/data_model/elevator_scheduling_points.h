// The extra scheduling points of an elevator area, kept in the area's metadata
// as the compact JSON text of a point list. Read and written by the origin
// shift and the area editors; pure functions, any thread.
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

} // namespace vemo::kairon::pilot_deck
