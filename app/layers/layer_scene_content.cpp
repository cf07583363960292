/*
 * Runs the layer passes for the live scene in a fixed order: attach then collect when a view
 * starts, update then collect then the tracked pose for a frame, and detach at the end. Nothing is
 * remembered between calls except the context.
 */
#include "layers/layer_scene_content.h"

#include "context/application_context.h"
#include "layers/i_host_layer_manager.h"
#include "layers/i_robot_poses.h"
#include "layers/map_layer.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "scene/objects/object3d_base.h"

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

LayerSceneContent::LayerSceneContent(boost::shared_ptr<context::IContext> context)
    : context_(context ? std::move(context) : context::getApplicationContext())
{
}

// The passes are members of the host's service, found by its interface.
boost::shared_ptr<IHostLayerManager> LayerSceneContent::layers() const
{
    return findHostLayerManager(*context_);
}

LayerSceneContent::Objects LayerSceneContent::attach(IRobotData* data, FrontEnd* frontEnd)
{
    // This local pointer keeps the service alive across both calls below, even if the context
    // drops it meanwhile.
    const auto layers = this->layers();
    if (!layers) return {};
    layers->attachRobot(data, frontEnd);
    return layers->collectObjects(frontEnd);
}

robot_platforms::kairon::gui::SceneFrame LayerSceneContent::frame(IRobotData* data, FrontEnd* frontEnd)
{
    robot_platforms::kairon::gui::SceneFrame frame;
    // Filled before the manager is looked up, so the HUD has values even when there are no layers.
    // The pose is left out while the status is unknown; the version is given either way.
    if (data)
        frame.hud = robot_platforms::kairon::gui::HudValues{
            data->isStatusKnown() ? boost::make_optional(data->getPose()) : boost::none, data->getDeviceInfo().kdkVersion};
    const auto layers = this->layers();
    if (!layers) return frame;
    layers->updateLayers(data, frontEnd);
    frame.objects = layers->collectObjects(frontEnd);
    // Asked after the update pass, so it reflects this frame's movement. With no pose, trackedPose
    // stays as constructed.
    if (const auto pose = firstRobotPose(*layers, frontEnd)) frame.trackedPose = *pose;
    return frame;
}

void LayerSceneContent::detach(FrontEnd* frontEnd)
{
    if (const auto layers = this->layers()) layers->detachRobot(frontEnd);
}

bool LayerSceneContent::hitMap(FrontEnd* frontEnd, const irr::core::line3df& ray, irr::core::vector3df& hit)
{
    const auto layers = this->layers();
    const auto map = layers ? layers->layerById(MapLayer::layerId) : nullptr;
    if (!map) return false;
    const auto objects = map->objects(frontEnd);
    return !objects.empty() && objects.front()->hitTestScene(ray, hit);
}

} // namespace vemo::kairon::pilot_deck
