/*
 * Reads the sensor hub through its member table, whose board records lead back to the two group
 * readers here for their ports.
 */
#include "vexel_cfg_tool/model/device_config_readers.h"

#include "vexel_cfg_tool/model/device_config_members.h"

namespace vemo::kairon::pilot_deck {

bool parseSensorHubConfig(const Json::Value& node, SensorHubConfig& out)
{
    return system::config::parseConfigRecord(node, out);
}

bool parseRangeSensorGroup(const Json::Value& node, RangeSensorGroup& out)
{
    // A "number" of 7 fails even with seven ports listed, since N is deduced as 6 from out.port.
    return detail::parseCountedRecord(node, out, "port", out.port);
}

bool parseContactSensorGroup(const Json::Value& node, ContactSensorGroup& out)
{
    return detail::parseCountedRecord(node, out, "port", out.port);
}

} // namespace vemo::kairon::pilot_deck
