// The device configuration tool's settings in the host's settings store.
#pragma once

#include <QString>

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IConfigManager;

// "vexel_cfg_tool.default_device_address"
extern const char* const defaultDeviceAddressKey;
// The address a device answers on in its own access-point network.
extern const char* const defaultDeviceAddressValue;

// The setting, or its default without a store or a non-blank value.
QString defaultDeviceAddress(const boost::shared_ptr<IConfigManager>& config);

} // namespace vemo::kairon::pilot_deck
