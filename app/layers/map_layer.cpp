/*
 * Creates a tile map for an attached front end and on update passes the robot's grid store to
 * drawMapChanges, which decides what is redrawn. The store is only read, through a const
 * reference.
 */
#include "layers/map_layer.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/controller/grid_map/map_manager.h"
#include "layers/map_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/slam_map3d_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::SLAMMap3DObject;

MapLayer::MapLayer(boost::shared_ptr<context::IContext> context) : HostLayer(layerId, "SLAM Map", std::move(context))
{
}

void MapLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    // The second argument is the render pass, which MapLayerObject takes from its options instead.
    holdPlain(frontEnd, SLAMMap3DObject::create(objectManagerOf(frontEnd), 0));
}

void MapLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    if (!data) return;
    const robot_platforms::kairon::data::MapManager& store = data->exploreGrid();
    forEachObject<SLAMMap3DObject>(frontEnd, [&](SLAMMap3DObject& map) { drawMapChanges(map, store); });
}

} // namespace vemo::kairon::pilot_deck
