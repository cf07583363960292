/*
 * Fills in the host's device and data before initialising the front end, which the destructor
 * shuts down.
 */
#include "null_view.h"

namespace vemo::kairon::pilot_deck::test {

NullView::NullView(IRobotData* data)
{
    host_.device = engine_.device();
    host_.data = data;
    frontEnd_.initialise({0, 0, 800, 600}, false, false);
}

NullView::~NullView()
{
    frontEnd_.shutdown();
}

} // namespace vemo::kairon::pilot_deck::test
