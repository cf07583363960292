#include "framegrabber/plugin/frame_grabber_resources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE names a function of the global namespace.
static void registerFrameGrabberResources()
{
    Q_INIT_RESOURCE(pilotdeck_framegrabber);
    Q_INIT_RESOURCE(pilotdeck_framegrabber_icons);
}

namespace vemo::kairon::pilot_deck {

void initFrameGrabberResources()
{
    static std::once_flag once;
    std::call_once(once, registerFrameGrabberResources);
}

} // namespace vemo::kairon::pilot_deck
