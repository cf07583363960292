#include "support/app/fake_cloud_plugin_manager.h"

namespace pilotdeck::test {

FakeCloudPluginManager::FakeCloudPluginManager()
{
    addProvide(typeid(vemo::kairon::pilot_deck::ICloudPluginManager));
}

void FakeCloudPluginManager::setPackage(const std::string& pluginId, std::vector<uint8_t> bytes)
{
    packages_[pluginId] = std::move(bytes);
}

std::vector<uint8_t> FakeCloudPluginManager::downloadPluginPackage(const std::string& pluginId,
                                                                   const std::string& revisionId)
{
    requests_.emplace_back(pluginId, revisionId);
    const auto found = packages_.find(pluginId);
    return found != packages_.end() ? found->second : std::vector<uint8_t>();
}

} // namespace pilotdeck::test
