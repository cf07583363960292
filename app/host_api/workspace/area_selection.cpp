/*
 * Keeps selected areas in a multimap keyed by usage, so one usage can hold several. Reading and
 * refreshing touch one usage, while removal searches them all by id.
 */
#include "host_api/workspace/area_selection.h"

#include "host_api/workspace/rebind_entries.h"
#include "host_api/workspace/within_tolerance.h"

namespace vemo::kairon::pilot_deck {

namespace {

bool sameRect(const core::OrientedRect& a, const core::OrientedRect& b)
{
    const float tolerance = AreaSelection::matchTolerance;
    // Start and end are compared in order, so a rectangle with its ends swapped does not match.
    return withinTolerance(a.startX, b.startX, tolerance) && withinTolerance(a.startY, b.startY, tolerance) &&
           withinTolerance(a.endX, b.endX, tolerance) && withinTolerance(a.endY, b.endY, tolerance) &&
           withinTolerance(a.halfWidth, b.halfWidth, tolerance);
}

} // namespace

void AreaSelection::appendOfKind(int32_t usage, std::vector<RectangleArea>& out) const
{
    auto range = areas_.equal_range(usage);
    // Equal keys keep their insertion order in a multimap, so areas come out as they were added.
    for (auto area = range.first; area != range.second; ++area) out.push_back(area->second);
}

void AreaSelection::refresh(int32_t usage, const std::vector<RectangleArea>& current)
{
    rebindEntries(
        areas_, usage, current, [](const RectangleArea& area) { return area.id; },
        [](const RectangleArea& old, const RectangleArea& area) { return sameRect(old.rect, area.rect); },
        [](const RectangleArea&, const RectangleArea& area) { return area; });
}

void AreaSelection::remove(uint32_t id)
{
    // Walks usages in ascending order: with id 7 under usages 2 and 5, the one under 2 goes.
    for (auto area = areas_.begin(); area != areas_.end(); ++area) {
        if (area->second.id == id) {
            areas_.erase(area);
            // Erasing invalidates the iterator, so the loop must not advance it.
            return;
        }
    }
}

} // namespace vemo::kairon::pilot_deck
