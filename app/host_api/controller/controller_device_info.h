// What a controller learned about its robot while connecting: address, robot
// platform version (text and numbers), client SDK version and robot identifier.
// Filled on the work thread, then copied out under the controller's lock.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::kairon::ctrl {

struct ControllerDeviceInfo {
    std::string host;
    int32_t port = 0;
    std::string kdkVersion;
    std::string sdkVersion;
    // The robot's device id, or "TmpRobotID." and a random UUID.
    std::string robotId;
    int32_t kdkMajorVersion = 0;
    int32_t kdkMinorVersion = 0;
    bool isRtmVersion = false;

    // "3.1.0-rtm" => 3, 1, rtm; "3.1" => 0, 0 (fewer than three parts);
    // "x.2.0" => 0, 2: each number is taken only when its whole part is one.
    void setKdkVersion(const std::string& text);
    // Release builds up to 2.8 keep their own points of interest: the
    // workstation shows new ones but does not send them. The test is on each
    // number alone, so 1.9 counts as newer.
    bool keepsOwnPois() const { return kdkMajorVersion <= 2 && kdkMinorVersion <= 8 && isRtmVersion; }
};

} // namespace vemo::robot_platforms::kairon::ctrl
