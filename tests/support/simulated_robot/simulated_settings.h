// The simulated robot's settings, kept as sent and answered with: the robot
// configuration and the binary configuration (JSON documents an update is
// merged into), private configurations by type and the motion strategies the
// robot offers for one of them, system parameters (its speeds among them), and the
// state flags (movement enable, mapping per map kind, localisation, loop
// closure, the auxiliary mapping status). The fake robot's thread only.
#pragma once

#include "support/fake_robot.h"

#include "features/system_resource/kairon_private_config.h"

#include <json/value.h>

#include <map>
#include <string>

namespace pilotdeck::test {

class SimulatedSettings {
public:
    SimulatedSettings();

    void serve(FakeRobot& robot);

private:
    void serveConfigurations(FakeRobot& robot);
    void serveFlags(FakeRobot& robot);

    Json::Value robotConfig_;
    Json::Value binaryConfig_;
    std::map<int, vemo::features::system_resource::KaironPrivateConfig> privateConfigs_;
    std::map<std::string, std::string> parameters_;
    std::map<int, bool> mapping_;  // by map kind
    bool movementEnabled_ = true;
    bool localized_ = true;
    bool loopClosure_ = false;
    int mappingStatus_ = 0;
};

} // namespace pilotdeck::test
