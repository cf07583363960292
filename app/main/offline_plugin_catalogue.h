// The plug-in host's catalogue while the program has no cloud catalogue: no
// user can be signed in, so every package download is refused, as the cloud
// catalogue refuses it without a user token. GUI thread.
#pragma once

#include "context/base_service.h"
#include "plugin_host/i_cloud_plugin_manager.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class OfflinePluginCatalogue : public context::BaseService<OfflinePluginCatalogue>, public ICloudPluginManager {
public:
    static boost::shared_ptr<OfflinePluginCatalogue> create();
    OfflinePluginCatalogue();

    std::vector<uint8_t> downloadPluginPackage(const std::string& pluginId, const std::string& revisionId) override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

} // namespace vemo::kairon::pilot_deck
