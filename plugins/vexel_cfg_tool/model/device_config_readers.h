// Readers of the device's base records (through their member tables,
// device_config_members.h) and of the lidar aperture list, on the SDK's
// configuration reader: each fills the fields whose keys it finds (callers
// zero-fill first) and answers whether the node was accepted. A nested record
// that fails adds "Field: <key>" on its holder, so failures climb the nesting.
// A member of the wrong JSON kind throws JsonCpp's logic error; the caller
// counts that as a failed read. Any thread; no state.
#pragma once

#include "vexel_cfg_tool/model/device_config_records.h"

#include <json/json.h>

#include <vector>

namespace vemo::kairon::pilot_deck {

// "mode_type" is required.
bool parseBaseSystemConfig(const Json::Value& node, BaseSystemConfig& out);
bool parseBaseUserConfig(const Json::Value& node, BaseUserConfig& out);
bool parseSensorHubConfig(const Json::Value& node, SensorHubConfig& out);

// The parts of the records that their member tables cannot say.
// Fails when "number" exceeds 30 or differs from the points given.
bool parseElectricQuantityTable(const Json::Value& node, ElectricQuantityTable& out);
bool parsePeripheryConfig(const Json::Value& node, PeripheryConfig& out);
// Both fail when "number" exceeds 6 or differs from the ports given; with
// "number" 0 "port" is not looked at.
bool parseRangeSensorGroup(const Json::Value& node, RangeSensorGroup& out);
bool parseContactSensorGroup(const Json::Value& node, ContactSensorGroup& out);

// "size" defaults to 2 pi, "start" to -size/2; numbers or texts with a unit.
bool parseLidarAperture(const Json::Value& node, LidarAperture& out);
// Cleared first; elements read before a refused one stay.
bool parseLidarApertureList(const Json::Value& node, std::vector<LidarAperture>& out);

} // namespace vemo::kairon::pilot_deck
