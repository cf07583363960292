// A dense grid map from a grid store, drawn in tiles and redrawn only where the
// store changed. The store must be the host's MapManager.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "core/pose.h"
#include "host_api/layers/i_layer_object.h"

namespace vemo::kairon::pilot_deck {

class IMapManager;

class IMapLayerObject : public ILayerObject {
public:
    ~IMapLayerObject() override;

    // Draws what changed; leaves the store unacknowledged.
    virtual void update(IMapManager* store) = 0;
    // Replaces the height the object was built with.
    virtual void setMapPose(const core::Pose& pose) = 0;
    virtual void clear() = 0;
    // Clears, then draws the whole store.
    virtual void reload(IMapManager* store) = 0;
};

} // namespace vemo::kairon::pilot_deck
