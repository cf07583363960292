// The frame grabber's own Qt resources (":/FrameGrabber/res/..."): the
// command icon and the tool-strip icons. Compiled into the frame grabber's
// static library, so whoever links it registers them once before the first
// use. Any thread, idempotent.
#pragma once

namespace vemo::kairon::pilot_deck {

void initFrameGrabberResources();

} // namespace vemo::kairon::pilot_deck
