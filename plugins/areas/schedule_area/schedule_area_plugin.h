// The plug-in of restricted areas (usage 10, not the schedule areas of usage
// 2): the area template run from this kind's row. GUI thread.
#pragma once

#include "areas/common/area_plugin.h"

namespace vemo::kairon::pilot_deck {

class ScheduleAreaPlugin : public AreaPlugin<ScheduleAreaPlugin> {
public:
    ScheduleAreaPlugin();

    static const AreaKindValues& values();
};

} // namespace vemo::kairon::pilot_deck
