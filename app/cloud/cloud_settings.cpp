/*
 * Fills a CloudSettings from the config service found through the context. Each call builds a new
 * value, so a caller that needs consistent values within one request keeps the returned copy.
 */
#include "cloud/cloud_settings.h"

#include "cloud/service_lookup.h"
#include "host_api/services/i_config_manager.h"

namespace vemo::kairon::pilot_deck {

CloudSettings readCloudSettings(const boost::shared_ptr<context::IContext>& context)
{
    CloudSettings settings;
    const auto config = serviceOf<IConfigManager>(context);
    if (!config)
        return settings;
    // An unset key becomes an empty string, so later code has only emptiness to test for.
    const auto text = [&](const char* key) { return config->getValue(key).value_or(QString()); };
    settings.baseUrl = text(CloudSettingKeys::baseUrl).toStdString();
    settings.sweepBaseUrl = text(CloudSettingKeys::sweepBaseUrl).toStdString();
    // Callers append paths that begin with a slash, so every trailing one goes: "host/api//"
    // becomes "host/api". The empty() test must come first, as back() on an empty string is
    // undefined.
    for (std::string* url : {&settings.baseUrl, &settings.sweepBaseUrl})
        while (!url->empty() && url->back() == '/')
            url->pop_back();
    settings.tls.caBundlePath = text(CloudSettingKeys::caBundlePath).toStdString();
    settings.tls.pinnedPublicKey = text(CloudSettingKeys::pinnedPublicKey).toStdString();
    settings.clientCredential = text(CloudSettingKeys::clientCredential).toStdString();
    settings.accountWebPagePattern = text(CloudSettingKeys::accountWebPagePattern);
    return settings;
}

} // namespace vemo::kairon::pilot_deck
