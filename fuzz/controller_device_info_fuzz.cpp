// The robot's version text as the controller reads it while connecting: any
// text gives numbers or leaves them 0, and the text itself is kept unchanged.
#include "host_api/controller/controller_device_info.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    vemo::robot_platforms::kairon::ctrl::ControllerDeviceInfo info;
    info.setKdkVersion(text);
    if (info.kdkVersion != text || info.isRtmVersion != (text.find("rtm") != std::string::npos))
        __builtin_trap();
    return 0;
}
