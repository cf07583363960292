// The plug-in of forbidden areas (usage 4): the area template run from this kind's row. GUI thread.
#pragma once

#include "areas/common/area_plugin.h"

namespace vemo::kairon::pilot_deck {

class ForbiddenAreaPlugin : public AreaPlugin<ForbiddenAreaPlugin> {
public:
    ForbiddenAreaPlugin();

    static const AreaKindValues& values();
};

} // namespace vemo::kairon::pilot_deck
