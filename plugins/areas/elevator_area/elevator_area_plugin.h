// The plug-in of elevator areas (usage 6): the area template run from this kind's row. GUI thread.
#pragma once

#include "areas/common/area_plugin.h"

namespace vemo::kairon::pilot_deck {

class ElevatorAreaPlugin : public AreaPlugin<ElevatorAreaPlugin> {
public:
    ElevatorAreaPlugin();

    static const AreaKindValues& values();

    // The scheduling-point panel goes, when there is one.
    void closeSchedulingPointManager();
};

} // namespace vemo::kairon::pilot_deck
