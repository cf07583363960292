// The firmware update a robot offers: its current and new version, the new
// version's release date and change log. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <string>

namespace vemo::robot_platforms::detail::objects {

struct UpdateInfo {
    std::string current_version;
    std::string new_version;
    std::string new_version_release_date;
    std::string new_version_change_log;
};

} // namespace vemo::robot_platforms::detail::objects

VEMO_DECLARE_JSON_CODEC(vemo::robot_platforms::detail::objects::UpdateInfo)
