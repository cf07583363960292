// Registers the measuring tool's Qt resources (":/PilotdeckPluginMeasure/res/…")
// once; they go with the library when it is unloaded. GUI thread.
#pragma once

namespace vemo::kairon::pilot_deck {

void initMeasureResources();

} // namespace vemo::kairon::pilot_deck
