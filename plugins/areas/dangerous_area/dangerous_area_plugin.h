// The plug-in of dangerous areas (usage 7): the area template run from this kind's row. GUI thread.
#pragma once

#include "areas/common/area_plugin.h"

namespace vemo::kairon::pilot_deck {

class DangerousAreaPlugin : public AreaPlugin<DangerousAreaPlugin> {
public:
    DangerousAreaPlugin();

    static const AreaKindValues& values();
};

} // namespace vemo::kairon::pilot_deck
