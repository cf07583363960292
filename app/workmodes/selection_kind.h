// The line kinds of the workspace's line selection that are tied to robot data,
// so the selection can be refreshed from them. Other kinds may be stored too.
// Not the artifact usage codes (wall 0, track 1).
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct SelectionKind {
    enum Value : int32_t { Walls = 1, Tracks = 2 };
};

} // namespace vemo::kairon::pilot_deck
