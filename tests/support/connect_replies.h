// What a robot answers to the requests a controller makes while it connects.
#pragma once

#include "support/fake_robot.h"

#include <json/json.h>

#include <string>

namespace pilotdeck::test {

Json::Value versionReply(const std::string& version);
// Full device information of a K3 robot with this id.
Json::Value deviceReply(const std::string& deviceId);

// Every other command unsupported, as the first polls of connecting find a robot
// without them; version and device information answered.
void answerConnectRequests(FakeRobot& robot, const std::string& version = "3.1.0-rtm",
                           const std::string& deviceId = "SN-0042");

} // namespace pilotdeck::test
