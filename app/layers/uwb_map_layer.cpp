/*
 * Attaching a robot gives the view a UWB map object; later updates fill it with the reported
 * points. The points are converted once per change and then given to each of the view's map
 * objects.
 */
#include "layers/uwb_map_layer.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "layers/typed_layer_object.h"
#include "layers/uwb_points.h"
#include "scene/objects/uwb_map3d_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::UwbMap3DObject;

UwbMapLayer::UwbMapLayer(boost::shared_ptr<context::IContext> context)
    : HostLayer(layerId, "UWB Map", std::move(context))
{
}

void UwbMapLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    holdPlain(frontEnd, UwbMap3DObject::create(objectManagerOf(frontEnd)));
}

void UwbMapLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    // Without data or a reported change the maps keep the points they were last given.
    if (!data || !data->isUwbMapChanged()) return;
    const auto points = uwbPointsOf(data->getUwbMap());
    forEachObject<UwbMap3DObject>(frontEnd, [&](UwbMap3DObject& map) { map.setUwbPoints(points); });
}

} // namespace vemo::kairon::pilot_deck
