/*
 * The list maps a POI's name to its entry and the positions at which the route visits it. Taken
 * together, the order numbers run from 0 to the count minus one, each used once; appending
 * continues the sequence, and syncing closes the gaps that removed POIs leave, so that buildRoute
 * can use each number directly as an index.
 */
#include "tools/patrol/patrol_list.h"

namespace vemo::kairon::pilot_deck {

// Counts visits, not POIs: A at 0 and 2 with B at 1 gives 3.
int orderCount(const PatrolList& list)
{
    size_t count = 0;
    for (const auto& entry : list) {
        count += entry.second.orders.size();
    }
    return static_cast<int>(count);
}

void appendToList(PatrolList& list, const core::PoseEntry& poi)
{
    const int next = orderCount(list);
    const auto found = list.find(poi.name);
    if (found == list.end()) {
        list.emplace(poi.name, PatrolListEntry{poi, {next}});
    } else {
        found->second.orders.push_back(next);
    }
}

boost::optional<std::vector<core::Location>> buildRoute(const PatrolList& list)
{
    const int count = orderCount(list);
    std::vector<core::Location> route(static_cast<size_t>(count));
    for (const auto& entry : list) {
        for (const int order : entry.second.orders) {
            // A number out of range would write outside the vector, so the whole route is refused.
            // An empty list gives an empty route, not none.
            if (order < 0 || order >= count) {
                return boost::none;
            }
            const core::Pose& pose = entry.second.poi.pose;
            route[static_cast<size_t>(order)] = core::Location{pose.x, pose.y, pose.z};
        }
    }
    return route;
}

namespace {

bool holdsOrder(const PatrolList& list, int order)
{
    for (const auto& entry : list) {
        for (const int held : entry.second.orders) {
            if (held == order) return true;
        }
    }
    return false;
}

// For each missing i, the smallest larger order number (the first found on a
// tie, in id order) becomes i, so the visits keep their relative order.
void renumber(PatrolList& list)
{
    // The count holds throughout, as only values change. If A holds 0 and 3 and C holds 2, the
    // count is 3: for 1, C's 2 becomes 1; for 2, A's 3 becomes 2.
    const int count = orderCount(list);
    for (int i = 0; i < count; ++i) {
        if (holdsOrder(list, i)) continue;
        int* smallest = nullptr;
        for (auto& entry : list) {
            for (int& order : entry.second.orders) {
                if (order > i && (!smallest || order < *smallest)) smallest = &order;
            }
        }
        if (smallest) *smallest = i;
    }
}

} // namespace

// True only when a POI was removed; a changed pose is taken over silently.
bool syncWithPois(PatrolList& list, const core::PoseEntryMap& pois)
{
    bool removed = false;
    for (auto entry = list.begin(); entry != list.end();) {
        const auto poi = pois.find(entry->first);
        if (poi == pois.end()) {
            entry = list.erase(entry);
            removed = true;
        } else {
            entry->second.poi = poi->second;
            ++entry;
        }
    }
    if (removed) renumber(list);
    return removed;
}

std::string orderLabel(const PatrolListEntry& entry)
{
    std::string label;
    for (const int order : entry.orders) {
        if (!label.empty()) label += "-";
        label += std::to_string(order);
    }
    return label;
}

} // namespace vemo::kairon::pilot_deck
