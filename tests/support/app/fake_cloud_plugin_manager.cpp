/*
 * Serves catalogue, icon and package requests from memory, with one mutex over the contents and
 * the request logs. A request is logged before its answer is looked up, so one for an unknown name
 * still counts. Only icon requests can be held back, and they wait with the mutex released.
 */
#include "support/app/fake_cloud_plugin_manager.h"

namespace pilotdeck::test {

using Lock = std::lock_guard<std::mutex>;

FakeCloudPluginManager::FakeCloudPluginManager()
{
    addProvide(typeid(vemo::kairon::pilot_deck::ICloudPluginManager));
}

void FakeCloudPluginManager::setPlugins(Entries entries)
{
    Lock lock(mutex_);
    entries_ = std::move(entries);
}

void FakeCloudPluginManager::setPackage(const std::string& pluginId, std::vector<uint8_t> bytes)
{
    Lock lock(mutex_);
    packages_[pluginId] = std::move(bytes);
}

void FakeCloudPluginManager::setIcon(const std::string& iconName, std::vector<uint8_t> bytes)
{
    Lock lock(mutex_);
    icons_[iconName] = std::move(bytes);
}

void FakeCloudPluginManager::holdIconsBehind(std::shared_ptr<Gate> gate)
{
    Lock lock(mutex_);
    iconGate_ = std::move(gate);
}

FakeCloudPluginManager::Entries FakeCloudPluginManager::getPlugins()
{
    Lock lock(mutex_);
    ++catalogueRequests_;
    // The list is copied but its entries are shared pointers, so lists handed out earlier point to
    // the same PluginInfo objects.
    return entries_;
}

std::vector<uint8_t> FakeCloudPluginManager::getPluginIcon(const std::string& pluginId,
                                                           const std::string& revisionId,
                                                           const std::string& iconName)
{
    // The gate is copied under the lock and waited on without it, so a test can see the request in
    // iconRequests and still call setIcon while it hangs. The icon is looked up after the wait, so
    // bytes set meanwhile are returned. A wait that fails gives empty bytes.
    std::shared_ptr<Gate> gate;
    {
        Lock lock(mutex_);
        iconRequests_.emplace_back(pluginId, revisionId, iconName);
        gate = iconGate_;
    }
    if (gate && !gate->wait())
        return {};
    Lock lock(mutex_);
    const auto found = icons_.find(iconName);
    return found != icons_.end() ? found->second : std::vector<uint8_t>();
}

std::vector<uint8_t> FakeCloudPluginManager::downloadPluginPackage(const std::string& pluginId,
                                                                   const std::string& revisionId)
{
    Lock lock(mutex_);
    requests_.emplace_back(pluginId, revisionId);
    // Only the plug-in id selects the package; the revision just goes into the log.
    const auto found = packages_.find(pluginId);
    return found != packages_.end() ? found->second : std::vector<uint8_t>();
}

std::vector<std::pair<std::string, std::string>> FakeCloudPluginManager::requests() const
{
    Lock lock(mutex_);
    return requests_;
}

std::vector<std::tuple<std::string, std::string, std::string>> FakeCloudPluginManager::iconRequests() const
{
    Lock lock(mutex_);
    return iconRequests_;
}

std::size_t FakeCloudPluginManager::catalogueRequests() const
{
    Lock lock(mutex_);
    return catalogueRequests_;
}

} // namespace pilotdeck::test
