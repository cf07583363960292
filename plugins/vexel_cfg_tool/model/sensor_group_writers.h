// Sensor groups back to the device's JSON form, for the Sensors page: ports
// 0..number-1 (at most 6) as "port". Any thread; no state.
#pragma once

#include "vexel_cfg_tool/model/device_config_records.h"

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

Json::Value rangeSensorGroupToJson(const RangeSensorGroup& group);
Json::Value contactSensorGroupToJson(const ContactSensorGroup& group);
Json::Value rangeSensorPortToJson(const RangeSensorPort& port);
Json::Value contactSensorPortToJson(const ContactSensorPort& port);

} // namespace vemo::kairon::pilot_deck
