// A cloud plug-in catalogue for plug-in host tests: hands out the package bytes
// a test put in for a plug-in id and records every request. Registered in a
// test's context like the real service; called on the test thread.
#pragma once

#include "context/base_service.h"
#include "plugin_host/i_cloud_plugin_manager.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pilotdeck::test {

class FakeCloudPluginManager : public vemo::context::BaseService<FakeCloudPluginManager>,
                               public vemo::kairon::pilot_deck::ICloudPluginManager {
public:
    FakeCloudPluginManager();

    // An id without a package downloads as empty bytes (a failed request).
    void setPackage(const std::string& pluginId, std::vector<uint8_t> bytes);
    std::vector<uint8_t> downloadPluginPackage(const std::string& pluginId, const std::string& revisionId) override;
    // (plug-in id, revision id) of every request, in order.
    const std::vector<std::pair<std::string, std::string>>& requests() const { return requests_; }

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    std::map<std::string, std::vector<uint8_t>> packages_;
    std::vector<std::pair<std::string, std::string>> requests_;
};

} // namespace pilotdeck::test
