// The cloud plug-in catalogue as the plug-in host uses it: fetches the package
// of one catalogue revision. Implemented by the cloud services; the host calls
// it on the GUI thread, which blocks for the whole download.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ICloudPluginManager {
public:
    virtual ~ICloudPluginManager();

    // The package bytes; empty when no user is signed in or the request fails.
    virtual std::vector<uint8_t> downloadPluginPackage(const std::string& pluginId, const std::string& revisionId) = 0;
};

} // namespace vemo::kairon::pilot_deck
