// Whether a track comes too close to an obstacle of the explore map: every
// grid cell meeting the band of half-width h around the segment, reaching h
// beyond both ends, is read once, and a cell below -10 blocks. Cells outside
// the stored area read 0. A zero-length segment tests the square of side 2h
// around its point. Plain function, the caller's thread.
#pragma once

#include "core/line.h"

namespace vemo::kairon::pilot_deck {

class IMapManager;
class IRobotData;

struct TrackCheck {
    // False: nothing to check against (no robot data, no usable resolution or clearance).
    bool done = false;
    // Meaningful only when done.
    bool blocked = false;
};

// The value below which a cell is an obstacle.
constexpr int obstacleCellBelow = -10;
// Half the robot size the robot data falls back to.
constexpr float defaultTrackClearance = 0.18f;

TrackCheck checkBand(const IMapManager& map, const core::Line& segment, float clearance);
// h is half the robot size; no data: not done.
TrackCheck checkTrackObstacle(const core::Line& segment, IRobotData* data);

} // namespace vemo::kairon::pilot_deck
