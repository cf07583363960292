// The 800 × 600 office plan that overlay screenshots are painted on, without
// the 3D view: a 50-pixel grid, the outer wall and two inner walls with doors.
// GUI thread.
#pragma once

class QPainter;

namespace vemo::kairon::pilot_deck::test {

void paintOfficePlan(QPainter& painter);

} // namespace vemo::kairon::pilot_deck::test
