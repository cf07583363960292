// The tool's Qt resources (":/PilotdeckConfigToolPlugin/res/..."): the
// public-item list, the editor's style sheet and its images. They are compiled
// into the tool's static library, so whoever links it registers them once
// before the first use. Any thread, idempotent.
#pragma once

namespace vemo::kairon::pilot_deck {

void initConfigToolResources();

} // namespace vemo::kairon::pilot_deck
