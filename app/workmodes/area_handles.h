// The grab handles of a rectangle area and the edits a drag step makes
// through them, in the area's own frame: x along the centre line from start
// to end, y a quarter turn counter-clockwise from it, the area spanning
// −L … L by −W … W. Edits keep a half width of at least 0.05 m and a centre
// line of at least 0.05 m. Plain functions, any thread.
#pragma once

#include "core/oriented_rect.h"
#include "core/vector2f.h"

#include <boost/optional.hpp>

namespace vemo::kairon::pilot_deck {

enum class AreaHandle : int {
    None = 0,
    Body = 1,
    StartEnd = 2,
    StartMinusCorner = 3,
    MinusSide = 4,
    EndMinusCorner = 5,
    EndEnd = 6,
    EndPlusCorner = 7,
    PlusSide = 8,
    StartPlusCorner = 9,
};

// Grabbing a side keeps the midpoints of both long sides and the half length.
struct CrossLine {
    core::Vector2f minus;
    core::Vector2f plus;
    float halfLength = 0;
};

struct AreaGrab {
    AreaHandle handle = AreaHandle::None;
    boost::optional<CrossLine> cross;
};

constexpr float handleReach = 0.1f;
constexpr float minimumExtent = 0.05f;

// None outside the bounding box of the four corners.
AreaGrab hitArea(const core::OrientedRect& rect, const core::Vector2f& point);
// The area after one step of the grabbed handle; the grab follows (a side's
// cross line moves, a corner dragged across the opposite side becomes the
// mirrored corner). Ends and sides do nothing when locked.
core::OrientedRect dragArea(const core::OrientedRect& rect, AreaGrab& grab, const core::Vector2f& step,
                            bool resizeLocked);

} // namespace vemo::kairon::pilot_deck
