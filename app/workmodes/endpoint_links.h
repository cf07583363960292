// The pairs of coinciding end points among lines sorted by id, as the move
// workmode joins them: an end point code is 2 × id for the start and
// 2 × id + 1 for the end, and each point is linked to at most one other, the
// first partner in pair order (i before j, the end of line i before its
// start). Points coincide within 0.05 m on each axis, a square. Candidates are
// found through a grid of buckets, so a press over a thousand walls stays well
// under a millisecond. Plain functions, any thread.
#pragma once

#include "core/line.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vemo::kairon::pilot_deck {

using EndpointLinks = std::unordered_map<int64_t, int64_t>;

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

// Both directions of every link; sorted must be in ascending id order.
EndpointLinks linkEndpoints(const std::vector<core::Line>& sorted);

} // namespace vemo::kairon::pilot_deck
