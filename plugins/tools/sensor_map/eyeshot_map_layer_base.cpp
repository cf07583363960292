/*
 * Draws the cells of the shared grid store that carry one kind's bit. attachRobot creates the map
 * object for a view and gives it cellColor as its colour source; update later feeds the store and
 * its pose to the objects of the view it is called for. The layers differ only in their kind, so
 * they can share one store.
 */
#include "tools/sensor_map/eyeshot_map_layer_base.h"

#include "host_api/layers/i_layer_manager.h"
#include "tools/sensor_map/eye_shot_map_data.h"
#include "tools/sensor_map/sensor_map_plugin.h"

#include <QCoreApplication>

#include <boost/pointer_cast.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {

EyeshotMapLayerBase::EyeshotMapLayerBase(boost::shared_ptr<SensorMapPlugin> plugin, const EyeshotKind& kind)
    : LayerBase(kind.id, kind.name, true), plugin_(std::move(plugin)), kind_(kind)
{
}

EyeshotMapLayerBase::~EyeshotMapLayerBase() = default;

std::string EyeshotMapLayerBase::name() const
{
    return QCoreApplication::translate("EyeshotMapLayer", kind_.name).toStdString();
}

uint32_t EyeshotMapLayerBase::cellColor(int8_t cell) const
{
    // Cells are bit sets, so one cell can show in several layers: 0x05 is coloured by the kinds
    // with bits 0x01 and 0x04 and gives 0 for bit 0x02.
    return (static_cast<uint8_t>(cell) & kind_.bit) != 0 ? kind_.argb : 0;
}

void EyeshotMapLayerBase::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    const auto layers = plugin_->getLayerManager();
    if (!layers) return;
    MapDisplayOptions options;
    options.mode = 2;
    options.renderPass = 1;
    // Bound to the shared layer: each object keeps its layer until it is dropped.
    options.colourOf = [self = shared_from_this()](int8_t cell) { return self->cellColor(cell); };
    holdObject(layers->createMapLayerObject(frontEnd, options, height));
}

void EyeshotMapLayerBase::update(IRobotData*, FrontEnd* frontEnd)
{
    const auto data = plugin_->getEyeShotMapData();
    const auto store = data ? data->getMapManager() : nullptr;
    if (!store || !store->isUpdated()) return;
    // A copy, because the height replaces the grid's own z for this layer only.
    core::Pose pose = data->getPose();
    pose.z = height;
    for (const LayerObjectPtr& object : heldObjects()) {
        // Objects made for other views are skipped.
        if (object->frontEnd() != frontEnd) continue;
        if (const auto map = boost::dynamic_pointer_cast<IMapLayerObject>(object)) {
            map->update(store.get());
            map->setMapPose(pose);
        }
    }
}

} // namespace vemo::kairon::pilot_deck
