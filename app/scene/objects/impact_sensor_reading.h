// One impact sensor as its marker shows it: where it sits on the robot, its
// kind (0 bumper, 1 cliff, 2 sonar, 5 magnetic tape), whether it reads digital
// and its current value, none before the first one arrives. Plain value.
#pragma once

#include "core/pose.h"

#include <boost/optional.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

struct ImpactSensorReading {
    int32_t id = 0;
    core::Pose mount;
    int kind = 0;
    bool digital = true;
    boost::optional<float> value;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
