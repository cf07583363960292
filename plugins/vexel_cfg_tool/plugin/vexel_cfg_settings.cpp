/*
 * Looks up the device address in the host's settings and falls back to a fixed default.
 */
#include "vexel_cfg_tool/plugin/vexel_cfg_settings.h"

#include "host_api/services/i_config_manager.h"

namespace vemo::kairon::pilot_deck {

const char* const defaultDeviceAddressKey = "vexel_cfg_tool.default_device_address";
const char* const defaultDeviceAddressValue = "192.168.10.1";

QString defaultDeviceAddress(const boost::shared_ptr<IConfigManager>& config)
{
    // A null store counts as an unset value, so both reach the same fallback.
    const auto value = config ? config->getValue(defaultDeviceAddressKey) : boost::none;
    if (!value || value->trimmed().isEmpty())
        return defaultDeviceAddressValue;
    return value->trimmed();
}

} // namespace vemo::kairon::pilot_deck
