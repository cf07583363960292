/*
 * Builds the robot pose and version lines as wide strings, the formatted ones cut to hudTextLimit
 * characters.
 */
#include "scene/hud_text.h"

#include <cstdio>

namespace vemo::robot_platforms::kairon::gui {

std::wstring widenBounded(const std::string& text)
{
    const std::size_t length = text.size() < hudTextLimit ? text.size() : hudTextLimit;
    std::wstring wide(length, L'\0');
    // Each byte becomes one wide character; going through unsigned char keeps bytes above 127 from
    // turning negative.
    for (std::size_t i = 0; i < length; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return wide;
}

std::wstring hudPoseLine(const core::Pose& pose)
{
    char line[hudTextLimit + 1];
    // Yaw goes from radians to degrees: pi / 2 prints as 90.00.
    std::snprintf(line, sizeof(line), "Robot Pose (%.2f, %.2f, %.2f)", pose.x, pose.y,
                  pose.yaw * 180 / 3.141592653589793);
    return widenBounded(line);
}

std::wstring hudUnknownPoseLine()
{
    return L"Robot Pose (---)";
}

std::wstring hudVersionLine(const std::string& platformVersion)
{
    char line[hudTextLimit + 1];
    std::snprintf(line, sizeof(line), "KAIRON Ver: v%s", platformVersion.c_str());
    return widenBounded(line);
}

} // namespace vemo::robot_platforms::kairon::gui
