/*
 * Two layers that follow the robot's path: one hands the remaining locations to dots built by the
 * layer manager, the other hands the remaining milestones to a list object it creates itself. Both
 * read the path's changed flag without clearing it, so either can run first in a frame.
 */
#include "layers/path_layer.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_point_layer_object.h"
#include "layers/layer_manager_service.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/mile_stone_list3d_object.h"

namespace vemo::kairon::pilot_deck {
namespace {

constexpr uint32_t dotColour = 0xFF00FF00;
constexpr float dotRadius = 0.03f;
constexpr float dotHeight = 0.04f;

} // namespace

using robot_platforms::kairon::gui::obj::MileStoneList3DObject;

PathLayer::PathLayer(boost::shared_ptr<context::IContext> context) : HostLayer(layerId, "Path", std::move(context)) {}

void PathLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    // Without a manager nothing is held for this front end, and later updates find no dots to
    // fill.
    if (const auto manager = layerManager())
        holdObject(manager->createPoint3DObject(frontEnd, dotColour, dotRadius, dotHeight));
}

void PathLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    if (!data || !data->isPathChanged()) return;
    // Fetched once, ahead of the loop, so the dot objects visited share one path.
    const std::vector<core::Location> path = data->getRemainingPath();
    forEachTyped<IPointLayerObject>(frontEnd, [&](IPointLayerObject& dots) { dots.setLocations(path); });
}

MilestoneLayer::MilestoneLayer(boost::shared_ptr<context::IContext> context)
    : HostLayer(layerId, "Milestone", std::move(context))
{
}

void MilestoneLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    holdPlain(frontEnd, MileStoneList3DObject::create(objectManagerOf(frontEnd)));
}

void MilestoneLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    if (!data || !data->isPathChanged()) return;
    forEachObject<MileStoneList3DObject>(
        frontEnd, [&](MileStoneList3DObject& list) { list.setMilestones(data->getRemainingMilestones()); });
}

} // namespace vemo::kairon::pilot_deck
