// The pairs of coinciding end points among lines sorted by id, as the move
// workmode joins them: an end point code is 2 × id for the start and
// 2 × id + 1 for the end, and each point is linked to at most one other, the
// first partner in pair order (i before j, the end of line i before its
// start). Points coincide within 0.05 m on each axis, a square. Candidates are
// found through hashed buckets of cells, so a press over a thousand walls
// stays well under a millisecond. Plain values, any thread.
#pragma once

#include "core/line.h"

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

constexpr float coincidenceReach = 0.05f;

inline bool coincide(float ax, float ay, float bx, float by)
{
    const float dx = ax - bx;
    const float dy = ay - by;
    return dx <= coincidenceReach && dx >= -coincidenceReach && dy <= coincidenceReach && dy >= -coincidenceReach;
}

inline int64_t startCode(const core::Line& line)
{
    return 2 * static_cast<int64_t>(line.id);
}

inline int64_t endCode(const core::Line& line)
{
    return 2 * static_cast<int64_t>(line.id) + 1;
}

class EndpointLinks {
public:
    EndpointLinks() = default;
    // sorted must be in ascending id order.
    explicit EndpointLinks(const std::vector<core::Line>& sorted);

    // The linked end point's code; -1 when the point has no partner or is unknown.
    int64_t partnerOf(int64_t code) const;
    // How many end points have a partner.
    size_t linkedCount() const;

private:
    std::vector<int32_t> ids_;
    // Two per line, start then end: the partner's index into this vector, or -1.
    std::vector<int64_t> partners_;
};

} // namespace vemo::kairon::pilot_deck
