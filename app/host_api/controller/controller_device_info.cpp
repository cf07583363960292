/*
 * Keeps a robot's version text and takes from it the first two numbers and the rtm mark.
 */
#include "host_api/controller/controller_device_info.h"

#include "system/util/number_text.h"
#include "system/util/text_split.h"

#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

void readNumber(const std::string& part, int32_t& number)
{
    int64_t value = 0;
    if (system::util::parseInt64(part, value, 10))
        number = static_cast<int32_t>(value);
}

} // namespace

void ControllerDeviceInfo::setKdkVersion(const std::string& text)
{
    kdkVersion = text;
    const std::vector<std::string> parts = system::util::split(text, '.');
    // With fewer than three parts both numbers keep the values they had before the call.
    if (parts.size() >= 3) {
        readNumber(parts[0], kdkMajorVersion);
        readNumber(parts[1], kdkMinorVersion);
    }
    // Matches anywhere in the text, lower case only.
    isRtmVersion = text.find("rtm") != std::string::npos;
}

} // namespace vemo::robot_platforms::kairon::ctrl
