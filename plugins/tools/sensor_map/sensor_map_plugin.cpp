/*
 * Ties the eyeshot map data to the layers that draw it. onInitialize starts the data before it
 * creates the layers, which reach it through getEyeShotMapData; onFinalize takes the layers down
 * first and the data last. Layers and data hold this plug-in by shared pointer while it holds
 * them, so these cycles last until onFinalize drops both.
 */
#include "tools/sensor_map/sensor_map_plugin.h"

#include "host_api/controller/controller.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/robots/i_robot_manager.h"
#include "tools/sensor_map/eye_shot_map_data.h"
#include "tools/sensor_map/eyeshot_map_layers.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

SensorMapPlugin::SensorMapPlugin() : PluginLifecycle("pilotdeck.plugin.sensor_map", "Kairon Sensor Map") {}

SensorMapPlugin::~SensorMapPlugin() = default;

std::shared_ptr<robot_platforms::kairon::ctrl::Controller> SensorMapPlugin::getRobotController() const
{
    const auto manager = findService<IRobotManager>();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    return robot ? robot->getController() : nullptr;
}

boost::shared_ptr<ILayerManager> SensorMapPlugin::getLayerManager() const
{
    return findService<ILayerManager>();
}

void SensorMapPlugin::onInitialize()
{
    data_ = boost::make_shared<EyeShotMapData>(shared_from_this());
    data_->start();
    const auto manager = getLayerManager();
    const auto self = shared_from_this();
    layers_ = {boost::make_shared<LidarEyeshotMapLayer>(self), boost::make_shared<WallEyeshotMapLayer>(self),
               boost::make_shared<BumperEyeshotMapLayer>(self), boost::make_shared<DepthCamEyeshotMapLayer>(self),
               boost::make_shared<SonarEyeshotMapLayer>(self), boost::make_shared<DoorEyeshotMapLayer>(self)};
    // Without a layer manager the layers are still created and kept, just not listed.
    if (manager) {
        for (const auto& layer : layers_) manager->addLayer(layer);
    }
    for (const auto& layer : layers_) layer->setVisible(false);
}

void SensorMapPlugin::onFinalize()
{
    // The manager may be missing by now; the objects are cleared all the same.
    const auto manager = getLayerManager();
    for (const auto& layer : layers_) {
        if (manager) manager->removeLayer(layer);
        // Each object's colour callback holds its layer.
        layer->clearObjects();
    }
    layers_.clear();
    // Stopped after the layers are let go, as stop takes away the store they read.
    if (data_) data_->stop();
    data_.reset();
}

} // namespace vemo::kairon::pilot_deck
