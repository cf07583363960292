// A home dock: its pose, length (m) and name. Plain value, any thread.
#pragma once

#include "core/pose.h"

#include <string>

namespace vemo::core {

struct HomeDesc {
    Pose pose;
    double length = 0;
    std::string name;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::HomeDesc)
