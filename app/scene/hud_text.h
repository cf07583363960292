// The texts the 3D view draws with the engine: formatted in bounded buffers of
// 255 characters (longer results are cut) and widened byte by byte, as the
// engine's GUI takes wide strings. Numbers follow the C locale the program sets.
// Any thread.
#pragma once

#include "core/pose.h"

#include <string>

namespace vemo::robot_platforms::kairon::gui {

constexpr std::size_t hudTextLimit = 255;

// Cut to the limit, each byte one wide character.
std::wstring widenBounded(const std::string& text);
// "Robot Pose (1.00, 2.00, 90.00)": x, y in metres, yaw in degrees.
std::wstring hudPoseLine(const core::Pose& pose);
// "Robot Pose (---)": the pose is not known.
std::wstring hudUnknownPoseLine();
// "KAIRON Ver: v3.1.0"
std::wstring hudVersionLine(const std::string& platformVersion);

} // namespace vemo::robot_platforms::kairon::gui
