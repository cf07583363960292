/*
 * Forwards the visitor interface to the plug-in and its layer. Each call checks the pointers it
 * goes through first, so a missing plug-in or layer gives an empty string, false or no action.
 */
#include "poi/visitor/poi_plugin_visitor_service.h"

#include "poi/layer/poi_layer.h"
#include "poi/plugin/poi_plugin.h"

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<PoiPluginVisitorService> PoiPluginVisitorService::create(const boost::shared_ptr<PoiPlugin>& plugin)
{
    return boost::shared_ptr<PoiPluginVisitorService>(new PoiPluginVisitorService(plugin));
}

PoiPluginVisitorService::PoiPluginVisitorService(boost::shared_ptr<PoiPlugin> plugin) : plugin_(std::move(plugin))
{
    // Registers the service under the interface's type, the key by which callers look it up.
    addProvide(typeid(IPoiPluginVisitor));
}

std::string PoiPluginVisitorService::getPluginIdentifier()
{
    return plugin_ ? plugin_->getIdentifier() : std::string();
}

void PoiPluginVisitorService::highlightPoiAt(const QPoint* widget)
{
    if (plugin_ && plugin_->getLayer()) {
        plugin_->getLayer()->highlightPoiAt(widget);
    }
}

bool PoiPluginVisitorService::poiAt(std::string* id, const QPoint* widget)
{
    // The null checks must stay ahead of the last call, which dereferences widget.
    return plugin_ && plugin_->getLayer() && widget && id && plugin_->getLayer()->poiAt(id, *widget);
}

bool PoiPluginVisitorService::clearPois()
{
    return plugin_ && plugin_->clearPois();
}

} // namespace vemo::kairon::pilot_deck
