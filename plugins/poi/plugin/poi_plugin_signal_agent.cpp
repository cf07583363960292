/*
 * Connects the two request signals to the agent's own slots and forwards each slot to the plug-in
 * inside a guarded call, so an exception from a flow is logged under the action's name instead of
 * passing through Qt's signal delivery.
 */
#include "poi/plugin/poi_plugin_signal_agent.h"

#include "poi/plugin/poi_plugin.h"
#include "system/util/guarded_call.h"

namespace vemo::kairon::pilot_deck {

PoiPluginSignalAgent::PoiPluginSignalAgent(PoiPlugin* plugin) : plugin_(plugin)
{
    // Sender and receiver are one object, so an emit on its thread runs the slot directly.
    connect(this, &PoiPluginSignalAgent::sigReqCreateNewPoi, this, &PoiPluginSignalAgent::onReqCreateNewPoi);
    connect(this, &PoiPluginSignalAgent::sigReqEditPoi, this, &PoiPluginSignalAgent::onReqEditPoi);
}

void PoiPluginSignalAgent::onReqCreateNewPoi(const vemo::core::Pose& pose, const vemo::core::Metadata& metadata)
{
    system::util::guardedCall(plugin_->poiLogger(), "create POI", [&] { plugin_->createNewPoi(pose, metadata); });
}

void PoiPluginSignalAgent::onReqEditPoi(QString id)
{
    system::util::guardedCall(plugin_->poiLogger(), "edit POI", [&] { plugin_->editPoi(id); });
}

void PoiPluginSignalAgent::onUpdatePoisList()
{
    system::util::guardedCall(plugin_->poiLogger(), "refresh POI list", [&] { plugin_->refreshManagerList(); });
}

} // namespace vemo::kairon::pilot_deck
