// The five exports of the frame grabber's library.
#include "framegrabber/plugin/frame_grabber_plugin.h"
#include "framework/plugin_export_definitions.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::FrameGrabberPlugin, "pilotdeck.plugin.framegrabber",
                         "Pilotdeck Frame Grabber")
