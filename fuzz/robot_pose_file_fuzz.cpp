// A robot pose file is outside input: any text gives a pose of finite or
// non-finite numbers or a refusal, never a crash or a throw.
#include "services/robot_pose_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vemo::core::Pose pose;
    vemo::kairon::pilot_deck::parseRobotPoseFile(std::string(reinterpret_cast<const char*>(data), size), pose);
    return 0;
}
