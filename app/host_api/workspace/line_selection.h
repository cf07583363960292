// The workspace's selection of virtual lines: per line kind, in insertion
// order, each line with the colour it is drawn in while selected. Refreshing a
// kind re-binds it to the robot's current lines after the robot renumbered or
// changed them. GUI thread, no lock.
#pragma once

#include "core/line.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct SelectedLine {
    core::Line line;
    uint32_t color = 0;  // ARGB
};

class LineSelection {
public:
    // Two lines whose four coordinates each differ by less than this are one
    // line under a new id, metres.
    static constexpr float matchTolerance = 0.0005f;

    // A line of that kind and id already held is not added again; with toggle
    // it is removed instead. Id 0 never matches, so it is always added.
    void add(const core::Line& line, int32_t kind, uint32_t argb, bool toggle);
    // The first entry of that kind and line id.
    void remove(int32_t kind, int32_t lineId);
    std::vector<core::Line> ofKind(int32_t kind) const;
    void clear();
    // Re-binds the kind to the robot's current lines (rebindEntries); a
    // re-bound entry keeps its colour and moves to the end of the kind.
    void refresh(int32_t kind, const std::vector<core::Line>& current);
    // Opaque black when that kind and id are not selected.
    uint32_t colour(int32_t kind, int32_t lineId) const;
    // Changes on every add, remove, clear and refresh and is never shared by two
    // selections, so a reader that saw it can skip reading again.
    uint64_t revision() const { return revision_; }

private:
    static uint64_t nextRevision();

    std::multimap<int32_t, SelectedLine> entries_;
    uint64_t revision_ = nextRevision();
};

} // namespace vemo::kairon::pilot_deck
