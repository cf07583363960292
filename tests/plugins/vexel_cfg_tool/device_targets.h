// The robot's addresses where the configuration tool reads, uploads and resets
// the sensor configuration.
#pragma once

#include <string>

namespace vemo::kairon::pilot_deck::test {

inline const std::string configTarget = "/service/system/components/vexel.config?";
inline const std::string uploadTarget = "/service/system/vexel/config";
inline const std::string resetTarget = "/service/system/vexel/config/:reset?";

} // namespace vemo::kairon::pilot_deck::test
