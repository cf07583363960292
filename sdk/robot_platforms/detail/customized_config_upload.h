// Uploads a customized robot configuration file to the robot's configuration
// service over plain HTTP: one PUT, no redirect followed, success only for a
// 2xx answer. The file and the configuration never reach the log. Blocks the
// calling thread (at most 30 s); any thread.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::detail {

// The service's port on the robot.
inline constexpr uint16_t customizedConfigPort = 80;

// False, with nothing sent, for a file that cannot be read or parsed, a
// top-level value that is no object, a missing "base_user_cfg" or
// "kairon_customized_cfg", or a host that is no host name or IP address; false
// also when the transfer failed or the robot answered other than 2xx.
bool uploadCustomizedConfig(const std::string& host, uint16_t port, const std::string& path);

} // namespace vemo::robot_platforms::detail
