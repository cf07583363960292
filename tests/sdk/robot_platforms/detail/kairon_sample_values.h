// The sample values that the client's command tests and the feature tests
// share, with the texts their tables compare and the JSON the robot sees.
#pragma once

#include "core/pose.h"
#include "core/pose_entry.h"

#include <string>

namespace vemo::robot_platforms::detail {

// x 1 and yaw 0.5, the rest zero: a pose whose members all show on the wire.
inline Pose samplePose()
{
    Pose pose;
    pose.x = 1;
    pose.yaw = 0.5;
    return pose;
}

// Home dock "d1" at the sample pose.
inline core::PoseEntry sampleDock()
{
    core::PoseEntry dock;
    dock.name = "d1";
    dock.pose = samplePose();
    return dock;
}

inline constexpr const char* poseJson = R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0})";
inline constexpr const char* dockJson =
    R"({"flags":0,"metadata":null,"name":"d1","pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"tags":[]})";
// A RectangleF at (1, 2), 3 wide and 4 high.
inline constexpr const char* rectangleJson = R"({"height":4.0,"width":3.0,"x":1.0,"y":2.0})";

inline std::string text(bool value) { return value ? "true" : "false"; }
inline std::string text(int value) { return std::to_string(value); }
inline std::string text(const Pose& p) { return std::to_string(p.x) + "," + std::to_string(p.yaw); }

} // namespace vemo::robot_platforms::detail
