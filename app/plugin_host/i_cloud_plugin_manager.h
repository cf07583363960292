// The cloud plug-in catalogue: the catalogue's entries, the icons of a
// revision and the package of a revision. Implemented by the cloud services;
// every call blocks its caller for one request and reports failure as an
// empty result. Any thread.
#pragma once

#include "plugin_host/plugin_info.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ICloudPluginManager {
public:
    virtual ~ICloudPluginManager();

    // The entries in reply order; empty when no user is signed in or the request fails.
    virtual std::vector<boost::shared_ptr<PluginInfo>> getPlugins() = 0;
    // The icon's bytes; empty when no user is signed in or the request fails.
    virtual std::vector<uint8_t> getPluginIcon(const std::string& pluginId, const std::string& revisionId,
                                               const std::string& iconName) = 0;
    // The package bytes; empty when no user is signed in or the request fails.
    virtual std::vector<uint8_t> downloadPluginPackage(const std::string& pluginId, const std::string& revisionId) = 0;
};

} // namespace vemo::kairon::pilot_deck
