// The plug-in of coverage areas (usage 9): the area template run from this kind's row. GUI thread.
#pragma once

#include "areas/common/area_plugin.h"

namespace vemo::kairon::pilot_deck {

class CoverageAreaPlugin : public AreaPlugin<CoverageAreaPlugin> {
public:
    CoverageAreaPlugin();

    static const AreaKindValues& values();
};

} // namespace vemo::kairon::pilot_deck
