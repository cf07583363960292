// The 3D view layer of maintenance areas (usage 3): the area layer run from this kind's role table. GUI thread.
#pragma once

#include "areas/common/area_map_layer.h"

namespace vemo::kairon::pilot_deck {

class MaintenanceAreaPlugin;

class MaintenanceAreaMapLayer : public AreaMapLayer<MaintenanceAreaPlugin> {
public:
    explicit MaintenanceAreaMapLayer(boost::shared_ptr<MaintenanceAreaPlugin> owner);

    static const AreaLayerValues& values();
};

} // namespace vemo::kairon::pilot_deck
