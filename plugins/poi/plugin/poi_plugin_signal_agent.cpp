#include "poi/plugin/poi_plugin_signal_agent.h"

#include "poi/plugin/poi_plugin.h"

namespace vemo::kairon::pilot_deck {

PoiPluginSignalAgent::PoiPluginSignalAgent(PoiPlugin* plugin) : plugin_(plugin)
{
    connect(this, &PoiPluginSignalAgent::sigReqCreateNewPoi, this, &PoiPluginSignalAgent::onReqCreateNewPoi);
    connect(this, &PoiPluginSignalAgent::sigReqEditPoi, this, &PoiPluginSignalAgent::onReqEditPoi);
}

void PoiPluginSignalAgent::onReqCreateNewPoi(const vemo::core::Pose& pose, const vemo::core::Metadata& metadata)
{
    plugin_->guarded("create POI", [&] { plugin_->createNewPoi(pose, metadata); });
}

void PoiPluginSignalAgent::onReqEditPoi(QString id)
{
    plugin_->guarded("edit POI", [&] { plugin_->editPoi(id); });
}

void PoiPluginSignalAgent::onUpdatePoisList() {}

} // namespace vemo::kairon::pilot_deck
