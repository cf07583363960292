// The checks a grid piece passes before a grid store merges it: pieces come
// from the robot, and their size and place decide what the store allocates and
// copies. Plain functions, any thread.
#pragma once

#include "core/vector2f.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck::detail {

enum class PieceFault {
    None,
    // Nothing to merge and nothing wrong: a map that is still empty, or one
    // without a resolution. Dropped without a word.
    Empty,
    NoResolution,
    // Refused with a warning.
    BadSize,
    CellCountMismatch,
    BadPosition,
    BadResolution,
};

// Cell sizes a piece may have, metres.
constexpr float minPieceResolution = 0.001f;
constexpr float maxPieceResolution = 10.0f;

// cellsHeld: how many cells the piece carries.
PieceFault checkPiece(const core::Vector2f& corner, const core::Vector2f& resolution, int64_t columns, int64_t rows,
                      int64_t cellsHeld);
bool isSilent(PieceFault fault);
const char* describe(PieceFault fault);

} // namespace vemo::kairon::pilot_deck::detail
