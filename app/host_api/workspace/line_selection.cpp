/*
 * Keeps selected lines in a multimap keyed by line kind, where equal keys stay in insertion order;
 * lookups walk one kind's range and compare line ids. Every mutating call takes a fresh revision
 * from a counter shared by all selections, even when the entries end up unchanged.
 */
#include "host_api/workspace/line_selection.h"

#include "host_api/workspace/rebind_entries.h"
#include "host_api/workspace/within_tolerance.h"

namespace vemo::kairon::pilot_deck {

namespace {

// Compares start with start and end with end, so the same segment with its ends swapped does not
// match. A coordinate of 1.0000 matches 1.0004 but not 1.0010.
bool sameLine(const core::Line& a, const core::Line& b)
{
    const float tolerance = LineSelection::matchTolerance;
    return withinTolerance(a.startX, b.startX, tolerance) && withinTolerance(a.startY, b.startY, tolerance) &&
           withinTolerance(a.endX, b.endX, tolerance) && withinTolerance(a.endY, b.endY, tolerance);
}

} // namespace

uint64_t LineSelection::nextRevision()
{
    // Incremented before it is returned, so the first revision handed out is 1.
    static uint64_t last = 0;
    return ++last;
}

void LineSelection::clear()
{
    entries_.clear();
    revision_ = nextRevision();
}

void LineSelection::add(const core::Line& line, int32_t kind, uint32_t argb, bool toggle)
{
    revision_ = nextRevision();
    bool found = false;
    if (line.id != 0) {
        auto range = entries_.equal_range(kind);
        for (auto entry = range.first; entry != range.second;) {
            if (entry->second.line.id != line.id) {
                ++entry;
                continue;
            }
            // Set for a toggle too: without it the emplace below would add the line just erased
            // straight back.
            found = true;
            entry = toggle ? entries_.erase(entry) : std::next(entry);
        }
    }
    if (!found) entries_.emplace(kind, SelectedLine{line, argb});
}

void LineSelection::remove(int32_t kind, int32_t lineId)
{
    revision_ = nextRevision();
    auto range = entries_.equal_range(kind);
    for (auto entry = range.first; entry != range.second; ++entry) {
        if (entry->second.line.id == lineId) {
            entries_.erase(entry);
            // Erasing invalidated the iterator, so the loop must not go on to increment it.
            return;
        }
    }
}

std::vector<core::Line> LineSelection::ofKind(int32_t kind) const
{
    std::vector<core::Line> lines;
    auto range = entries_.equal_range(kind);
    for (auto entry = range.first; entry != range.second; ++entry) lines.push_back(entry->second.line);
    return lines;
}

void LineSelection::refresh(int32_t kind, const std::vector<core::Line>& current)
{
    revision_ = nextRevision();
    // Two overloads let rebindEntries read ids from current lines and from held entries through
    // one functor.
    struct IdOf {
        int32_t operator()(const core::Line& line) const { return line.id; }
        int32_t operator()(const SelectedLine& entry) const { return entry.line.id; }
    };
    rebindEntries(
        entries_, kind, current, IdOf(),
        [](const SelectedLine& entry, const core::Line& line) { return sameLine(entry.line, line); },
        [](const SelectedLine& entry, const core::Line& line) { return SelectedLine{line, entry.color}; });
}

uint32_t LineSelection::colour(int32_t kind, int32_t lineId) const
{
    auto range = entries_.equal_range(kind);
    for (auto entry = range.first; entry != range.second; ++entry) {
        if (entry->second.line.id == lineId) return entry->second.color;
    }
    return 0xFF000000;
}

} // namespace vemo::kairon::pilot_deck
