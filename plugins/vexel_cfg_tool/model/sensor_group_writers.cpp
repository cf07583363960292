/*
 * Writes sensor groups and single ports as JSON, using the same member tables that the readers
 * walk, so a key renamed there changes both directions.
 */
#include "vexel_cfg_tool/model/sensor_group_writers.h"

#include "vexel_cfg_tool/model/device_config_members.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

template <typename Group>
Json::Value sensorGroupToJson(const Group& group)
{
    Json::Value json = core::encodeRecord(group);
    // The key is set even for a group without ports, which then carries an empty list.
    Json::Value& ports = json["port"] = Json::Value(Json::arrayValue);
    // number can be as high as 255, so the cap keeps the loop inside the six slots.
    const int count = std::min<int>(group.number, maxSensorPorts);
    for (int i = 0; i < count; ++i)
        ports.append(core::encodeRecord(group.port[i]));
    return json;
}

} // namespace

Json::Value rangeSensorGroupToJson(const RangeSensorGroup& group)
{
    return sensorGroupToJson(group);
}

Json::Value contactSensorGroupToJson(const ContactSensorGroup& group)
{
    return sensorGroupToJson(group);
}

Json::Value rangeSensorPortToJson(const RangeSensorPort& port)
{
    return core::encodeRecord(port);
}

Json::Value contactSensorPortToJson(const ContactSensorPort& port)
{
    return core::encodeRecord(port);
}

} // namespace vemo::kairon::pilot_deck
