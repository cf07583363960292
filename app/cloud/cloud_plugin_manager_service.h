// The cloud plug-in catalogue: GETs "/api/pilotdeck/plugins", a revision's
// icons and its package with the signed-in user's token, on the caller's
// thread, one CloudHttpClient per request. Ids and names from the catalogue
// go into the path as single encoded segments. Keeps no state between calls;
// any thread, several at once.
#pragma once

#include "cloud/cloud_settings.h"
#include "cloud/i_cloud_account_manager.h"
#include "context/base_service.h"
#include "context/service_dependency.h"
#include "plugin_host/i_cloud_plugin_manager.h"
#include "system/util/logger.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::kairon::pilot_deck {

class CloudPluginManagerService : public context::BaseService<CloudPluginManagerService>,
                                  public ICloudPluginManager {
public:
    // A transfer of an icon or a package may take this long while data flows.
    static constexpr int transferTimeoutSeconds = 600;

    // context: where the settings store is found; null: the application context.
    static boost::shared_ptr<CloudPluginManagerService> create(boost::shared_ptr<context::IContext> context = nullptr);
    explicit CloudPluginManagerService(boost::shared_ptr<context::IContext> context);

    std::vector<boost::shared_ptr<PluginInfo>> getPlugins() override;
    std::vector<uint8_t> getPluginIcon(const std::string& pluginId, const std::string& revisionId,
                                       const std::string& iconName) override;
    std::vector<uint8_t> downloadPluginPackage(const std::string& pluginId, const std::string& revisionId) override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    boost::optional<std::string> userToken();
    CloudSettings settings() const;
    // "/plugins/<id>/revisions/<revision>" with each part one encoded segment;
    // none when a part cannot be one.
    boost::optional<std::string> revisionPath(const std::string& pluginId, const std::string& revisionId) const;
    // The bytes of a followed GET with the token, at most maxReplyBytes; none unless status 200.
    boost::optional<std::string> fetchFile(const std::string& path, const std::string& token,
                                           std::size_t maxReplyBytes, long& status);

    boost::shared_ptr<context::IContext> context_;
    context::ServiceDependency<ICloudAccountManager> account_{"Cloud Account Manager", false};
    const system::util::Logger logger_{"srv.cloud.plugin_manager"};
};

} // namespace vemo::kairon::pilot_deck
