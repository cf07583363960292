// Whether virtual tracks form one connected network (the map editor asks
// before it saves), and the tolerant segment-meeting test it rests on. Two
// segments meet when an end point of one lies closer than the tolerance to an
// end point of the other, or when their lines cross within both extents
// widened by the tolerance; parallel and collinear segments meet only through
// their end points. Pure functions, any thread.
#pragma once

#include "core/line.h"
#include "core/vector2f.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

// Metres.
constexpr float trackMeetTolerance = 0.01f;

// True for no lines; otherwise whether every line is reached from the first
// through lines that meet.
bool tracksConnected(const std::vector<core::Line>& lines);

// Segment A–B against C–D; at is set only when they meet. Distances are
// single precision and an end point exactly tolerance away does not count.
bool segmentsMeet(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy, float tolerance,
                  float& atX, float& atY);
bool segmentsMeetAt(const core::Vector2f& a, const core::Vector2f& b, const core::Vector2f& c,
                    const core::Vector2f& d, float tolerance, core::Vector2f& at);

} // namespace vemo::kairon::pilot_deck
