// The plug-in of maintenance areas (usage 3), which have no painter and no dialog: the area template run from this kind's row. GUI thread.
#pragma once

#include "areas/common/area_plugin.h"

namespace vemo::kairon::pilot_deck {

class MaintenanceAreaPlugin : public AreaPlugin<MaintenanceAreaPlugin> {
public:
    MaintenanceAreaPlugin();

    static const AreaKindValues& values();
};

} // namespace vemo::kairon::pilot_deck
