// The robot's network state as name/value texts. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <map>
#include <string>

namespace vemo::features::system_resource {

struct NetworkStatus {
    std::map<std::string, std::string> status;
};

} // namespace vemo::features::system_resource

// {"networkstatus": {name: text}}; an empty map writes null.
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::NetworkStatus)
