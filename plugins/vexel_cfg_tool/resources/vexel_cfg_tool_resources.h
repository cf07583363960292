// The tool's Qt resources (":/PilotdeckVexelCfgTool/res/..."): its style sheet
// and the pictures of its windows. They are compiled into the tool's static
// library, so whoever links it registers them once before the first use. The
// close-button pictures (":/helpful/res/") are the host executable's.
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

// Any thread, idempotent.
void initVexelCfgToolResources();
// The windows' style sheet.
const QString& vexelCfgToolStyleSheet();

} // namespace vemo::kairon::pilot_deck
