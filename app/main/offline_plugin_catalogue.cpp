/*
 * Stands in the service context as the ICloudPluginManager and answers each package request with a
 * logged warning and an empty byte vector, without any network access.
 */
#include "main/offline_plugin_catalogue.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<OfflinePluginCatalogue> OfflinePluginCatalogue::create()
{
    return boost::make_shared<OfflinePluginCatalogue>();
}

OfflinePluginCatalogue::OfflinePluginCatalogue()
{
    addProvide(typeid(ICloudPluginManager));
}

std::vector<uint8_t> OfflinePluginCatalogue::downloadPluginPackage(const std::string& pluginId, const std::string&)
{
    logger().warn("no cloud catalogue: package of %s not downloaded", pluginId.c_str());
    return {};
}

} // namespace vemo::kairon::pilot_deck
