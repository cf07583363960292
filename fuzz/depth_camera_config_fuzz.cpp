// A robot configuration as the robot sends it, through the depth-camera
// settings reader and writer. Only the JSON library's type errors may leave,
// and settings written back read back the same.
#include "robot_platforms/detail/depth_camera_config.h"
#include "system/util/json_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vemo::robot_platforms::detail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Json::Value config;
    const char* text = reinterpret_cast<const char*>(data);
    if (!vemo::system::util::parseJsonText(text, text + size, config))
        return 0;
    try {
        usesNewLandmarkMethod(config);
        if (!depthCameraConfigLidarPose(config))
            return 0;
        const DepthCameraSettings settings = readDepthCameraSettings(config);
        writeDepthCameraSettings(config, settings);
        const DepthCameraSettings again = readDepthCameraSettings(config);
        if (again.size() != settings.size())
            std::abort();
        for (const auto& [id, setting] : settings) {
            const auto& read = again.at(id);
            if (read.inversion != setting.inversion || read.enableUseFilter != setting.enableUseFilter)
                std::abort();
        }
    } catch (const Json::Exception&) {
    }
    return 0;
}
