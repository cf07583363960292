// The points of interest a patrol visits and the route positions at which it
// visits each: one entry per POI id, in id order, with its order numbers. After
// every addition and every sync with the robot's POIs the order numbers of all
// entries are exactly 0..N-1. Plain values; the controller guards them.
#pragma once

#include "core/location.h"
#include "core/pose_entry.h"

#include <boost/optional.hpp>

#include <map>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct PatrolListEntry {
    core::PoseEntry poi;
    // Ascending, in the order they were given.
    std::vector<int> orders;
};

using PatrolList = std::map<std::string, PatrolListEntry>;

// N: the order numbers over all entries.
int orderCount(const PatrolList& list);
// Appends the POI at position N: a new entry, or one more order of its entry.
void appendToList(PatrolList& list, const core::PoseEntry& poi);
// N locations in visiting order; none when an order number lies outside 0..N-1.
boost::optional<std::vector<core::Location>> buildRoute(const PatrolList& list);
// Refreshes every entry from the robot's POIs, drops those the robot no longer
// has and closes the gaps in the order numbers. True when an entry was dropped.
bool syncWithPois(PatrolList& list, const core::PoseEntryMap& pois);
// "0-2": the order numbers as stored, joined by "-".
std::string orderLabel(const PatrolListEntry& entry);

} // namespace vemo::kairon::pilot_deck
