// The polled items of robot state: each value is the item's index in the
// controller's polling table.
#pragma once

#include <cstdint>

namespace vemo::robot_platforms::kairon::ctrl {

enum class UpdateInfoItem : int32_t {
    RobotPose = 0,
    RobotConfig = 1,
    HomePose = 2,
    MappingFlag = 3,
    LocalizationFlag = 4,
    UwbMappingFlag = 5,
    LoopClosureFlag = 6,
    RobotTrack = 7,
    LaserScan = 8,
    SensorInfo = 9,
    SensorValue = 10,
    SensorBriefInfo = 11,
    BaseHealth = 12,
    VirtualWall = 13,
    VirtualTrack = 14,
    ExplorerMap = 15,
    SweepMap = 16,
    HiddenMap = 17,
    UwbMap = 18,
    LocalHiddenMap = 19,
    PowerStatus = 20,
    SystemResource = 21,
    LocalizationQuality = 22,
    MakerMap = 23,
    RectangleAreaMap = 24,
    Pois = 25,
    HomeDocks = 26,
};

constexpr int32_t updateInfoItemCount = 27;

} // namespace vemo::robot_platforms::kairon::ctrl
