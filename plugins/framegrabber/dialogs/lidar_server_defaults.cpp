/*
 * Starts from the built-in addresses and overwrites each one whose setting holds text, trimmed of
 * surrounding blanks.
 */
#include "framegrabber/dialogs/lidar_server_defaults.h"

#include "host_api/services/i_config_manager.h"

namespace vemo::kairon::pilot_deck {
namespace {

void readInto(IConfigManager& config, const char* key, QString& address)
{
    const auto value = config.getValue(key);
    if (value && !value->trimmed().isEmpty()) address = value->trimmed();
}

} // namespace

LidarServerDefaults LidarServerDefaults::read(const boost::shared_ptr<IConfigManager>& config)
{
    LidarServerDefaults defaults;
    // Without a config manager the built-in addresses are returned unchanged.
    if (!config) return defaults;
    readInto(*config, tcpAddressKey, defaults.tcpAddress);
    readInto(*config, udpAddressKey, defaults.udpAddress);
    readInto(*config, mappingAddressKey, defaults.mappingAddress);
    return defaults;
}

} // namespace vemo::kairon::pilot_deck
