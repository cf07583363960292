// A cloud plug-in catalogue for plug-in host and dialog tests: hands out the
// entries, icons and package bytes a test put in and records every request.
// Icons may be held behind a gate until the test opens it. Registered in a
// test's context like the real service; any thread.
#pragma once

#include "context/base_service.h"
#include "plugin_host/i_cloud_plugin_manager.h"
#include "support/gate.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pilotdeck::test {

class FakeCloudPluginManager : public vemo::context::BaseService<FakeCloudPluginManager>,
                               public vemo::kairon::pilot_deck::ICloudPluginManager {
public:
    using Entries = std::vector<boost::shared_ptr<vemo::kairon::pilot_deck::PluginInfo>>;

    FakeCloudPluginManager();

    void setPlugins(Entries entries);
    // An id without a package downloads as empty bytes (a failed request).
    void setPackage(const std::string& pluginId, std::vector<uint8_t> bytes);
    // Bytes of the icon of that name; unknown names give empty bytes.
    void setIcon(const std::string& iconName, std::vector<uint8_t> bytes);
    // From now on every icon request waits (at most 5 s) for this gate.
    void holdIconsBehind(std::shared_ptr<Gate> gate);

    Entries getPlugins() override;
    std::vector<uint8_t> getPluginIcon(const std::string& pluginId, const std::string& revisionId,
                                       const std::string& iconName) override;
    std::vector<uint8_t> downloadPluginPackage(const std::string& pluginId, const std::string& revisionId) override;

    // (plug-in id, revision id) of every package request, in order.
    std::vector<std::pair<std::string, std::string>> requests() const;
    // (plug-in id, revision id, icon name) of every icon request, in order.
    std::vector<std::tuple<std::string, std::string, std::string>> iconRequests() const;
    std::size_t catalogueRequests() const;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    mutable std::mutex mutex_;
    Entries entries_;
    std::map<std::string, std::vector<uint8_t>> packages_;
    std::map<std::string, std::vector<uint8_t>> icons_;
    std::shared_ptr<Gate> iconGate_;
    std::vector<std::pair<std::string, std::string>> requests_;
    std::vector<std::tuple<std::string, std::string, std::string>> iconRequests_;
    std::size_t catalogueRequests_ = 0;
};

} // namespace pilotdeck::test
