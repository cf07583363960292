/*
 * Reads a pose from JSON text, checking every value before the caller's pose is written.
 */
#include "services/robot_pose_file.h"

#include "system/util/json_text.h"

namespace vemo::kairon::pilot_deck {

bool parseRobotPoseFile(const std::string& text, core::Pose& pose)
{
    Json::Value document;
    if (!system::util::parseJsonText(text, document) || !document.isObject()) return false;
    const Json::Value& values = document["robot_pose"];
    // A missing member reads as null and is rejected. isObject must come first, since looking up a
    // key in a number or string is an error in jsoncpp.
    if (!values.isObject() || !values["x"].isNumeric() || !values["y"].isNumeric() || !values["yaw"].isNumeric())
        return false;
    core::Pose read;
    read.x = values["x"].asDouble();
    read.y = values["y"].asDouble();
    read.yaw = values["yaw"].asDouble();
    pose = read;
    return true;
}

} // namespace vemo::kairon::pilot_deck
