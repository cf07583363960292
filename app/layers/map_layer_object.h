// A dense grid map from a grid store, drawn as tiles at a fixed height in one of
// the three colourings. The store must be a MapManager; any other draws nothing.
#pragma once

#include "host_api/layers/i_map_layer_object.h"
#include "host_api/layers/map_display_options.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/slam_map3d_object.h"

namespace vemo::robot_platforms::kairon::data {
class MapManager;
}

namespace vemo::kairon::pilot_deck {

class MapLayerObject
    : public TypedLayerObject<IMapLayerObject, robot_platforms::kairon::gui::obj::SLAMMap3DObject> {
public:
    MapLayerObject(FrontEnd* frontEnd, const MapDisplayOptions& options, float height);

    void update(IMapManager* store) override;
    void setMapPose(const core::Pose& pose) override;
    void clear() override;
    void reload(IMapManager* store) override;
};

// What the store hands the tiles: the buffer area, the given region to draw,
// the buffer's dimension, its cells and its resolution.
// Clears the map when the store was reset, then draws the store's updated area
// when it is not empty. The store is not acknowledged.
void drawMapChanges(robot_platforms::kairon::gui::obj::SLAMMap3DObject& map,
                    const robot_platforms::kairon::data::MapManager& store);

robot_platforms::kairon::gui::obj::GridMapUpdate gridMapUpdateOf(const robot_platforms::kairon::data::MapManager& store,
                                                                 const core::RectangleF& region);

} // namespace vemo::kairon::pilot_deck
