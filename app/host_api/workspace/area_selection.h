// The workspace's store of selected rectangle areas: per area usage (the
// ArtifactUsage value), in insertion order. Refreshing a usage re-binds it to
// the robot's current areas after the robot renumbered or changed them. GUI
// thread, no lock.
#pragma once

#include "features/artifact_provider/rectangle_area.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck {

class AreaSelection {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    // Two areas whose five rectangle values each differ by less than this are
    // one area under a new id, metres.
    static constexpr float matchTolerance = 0.005f;

    void add(int32_t usage, const RectangleArea& area) { areas_.emplace(usage, area); }
    // Appends; out is not emptied first.
    void appendOfKind(int32_t usage, std::vector<RectangleArea>& out) const;
    // Re-binds the usage to the robot's current areas (rebindEntries).
    void refresh(int32_t usage, const std::vector<RectangleArea>& current);
    // The first area with that id, of any usage.
    void remove(uint32_t id);
    void clear() { areas_.clear(); }

private:
    std::multimap<int32_t, RectangleArea> areas_;
};

} // namespace vemo::kairon::pilot_deck
