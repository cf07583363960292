/*
 * Writes the saved login's settings and folds the results of the writes into one bool, so false
 * can also mean that some were stored.
 */
#include "cloud/saved_login_keys.h"

#include "cloud/service_lookup.h"
#include "host_api/services/i_config_manager.h"

namespace vemo::kairon::pilot_deck {
bool writeSignedOut(const boost::shared_ptr<context::IContext>& context)
{
    const auto config = serviceOf<IConfigManager>(context);
    if (!config)
        return false;
    bool written = config->setValue("login_status", false);
    // The call stands before && so that a failed write does not keep the next one from running.
    written = config->setValue("login_userInfo", QString()) && written;
    return config->setValue("login_userToken", QString()) && written;
}

bool writeSignedIn(const boost::shared_ptr<context::IContext>& context, const QString& userInfo)
{
    const auto config = serviceOf<IConfigManager>(context);
    if (!config)
        return false;
    const bool written = config->setValue("login_status", true);
    return config->setValue("login_userInfo", userInfo) && written;
}

} // namespace vemo::kairon::pilot_deck
