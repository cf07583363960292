#include "cloud/cloud_settings.h"

#include "cloud/service_lookup.h"
#include "services/i_config_manager.h"

namespace vemo::kairon::pilot_deck {

CloudSettings readCloudSettings(const boost::shared_ptr<context::IContext>& context)
{
    CloudSettings settings;
    const auto config = serviceOf<IConfigManager>(context);
    if (!config)
        return settings;
    const auto text = [&](const char* key) { return config->getValue(key).value_or(QString()); };
    settings.baseUrl = text(CloudSettingKeys::baseUrl).toStdString();
    while (!settings.baseUrl.empty() && settings.baseUrl.back() == '/')
        settings.baseUrl.pop_back();
    settings.tls.caBundlePath = text(CloudSettingKeys::caBundlePath).toStdString();
    settings.tls.pinnedPublicKey = text(CloudSettingKeys::pinnedPublicKey).toStdString();
    settings.clientCredential = text(CloudSettingKeys::clientCredential).toStdString();
    settings.accountWebPagePattern = text(CloudSettingKeys::accountWebPagePattern);
    return settings;
}

} // namespace vemo::kairon::pilot_deck
