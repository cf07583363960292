// Readers of the parts of a robot configuration document, on the SDK's
// configuration reader: each reports what it refuses (through the reader's log
// source) and answers whether the node was accepted; a refused node may leave
// the target partly written. Any thread; no state.
#pragma once

#include "config_tool/document/robot_config_records.h"

#include <json/json.h>

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

// Members "x", "y", "z", "yaw", "pitch", "roll", each defaulting to 0.
bool parsePose(const Json::Value& node, InstallationPose& out);
// "size" defaults to 2 pi, "start" to -size/2.
bool parseAperture(const Json::Value& node, ApertureRange& out);
// "yaw" (default 0), then "head_up" (default true).
bool parseCorePose(const Json::Value& node, float& yaw, bool& headUp);
// "id" and "type" are required; the depth camera with the driver "messaging"
// and an empty "config" gets the isolated-point filter's default config.
bool parseSensor(const Json::Value& node, SensorConfig& out);
// The lidar object's "aperture": an array of ranges, or one width (number or
// text with a unit) centred on "aperture_direction" (default 0). found tells
// whether the member exists; without it the list is left alone.
bool parseLidarAperture(const Json::Value& lidar, std::vector<ApertureRange>& out, bool& found);
// A number, or a text holding a C integer literal ("0x1000"), clamped to the
// 32-bit range. A text with no leading literal is refused.
bool parseModelId(const Json::Value& node, int32_t& out);

// allComponents: all six members; otherwise only those that are not exactly 0.
void writePose(Json::Value& node, const InstallationPose& pose, bool allComponents);

} // namespace vemo::kairon::pilot_deck
