// The one rule both robot platforms apply before a network change: the mode
// that joins a named network needs a non-empty "ssid". Pure, any thread; the
// options (a passphrase among them) are only looked up, never logged.
#pragma once

#include "features/system_resource/network_mode.h"

#include <map>
#include <string>

namespace vemo::robot_platforms::detail {

inline bool networkOptionsUsable(features::system_resource::NetworkMode mode,
                                 const std::map<std::string, std::string>& options)
{
    if (mode != static_cast<features::system_resource::NetworkMode>(1)) return true;
    const auto ssid = options.find("ssid");
    return ssid != options.end() && !ssid->second.empty();
}

} // namespace vemo::robot_platforms::detail
