#include "vexel_cfg_tool/model/sensor_group_writers.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

template <typename Group, typename PortWriter>
Json::Value sensorGroupToJson(const Group& group, PortWriter writePort)
{
    Json::Value json(Json::objectValue);
    json["number"] = group.number;
    json["mask"] = group.mask;
    Json::Value& ports = json["port"] = Json::Value(Json::arrayValue);
    const int count = std::min<int>(group.number, maxSensorPorts);
    for (int i = 0; i < count; ++i)
        ports.append(writePort(group.port[i]));
    return json;
}

} // namespace

Json::Value rangeSensorGroupToJson(const RangeSensorGroup& group)
{
    return sensorGroupToJson(group, rangeSensorPortToJson);
}

Json::Value contactSensorGroupToJson(const ContactSensorGroup& group)
{
    return sensorGroupToJson(group, contactSensorPortToJson);
}

Json::Value rangeSensorPortToJson(const RangeSensorPort& port)
{
    Json::Value json = contactSensorPortToJson(ContactSensorPort{port.type, port.id, port.yaw});
    json["distance_limit"] = port.distance_limit;
    return json;
}

Json::Value contactSensorPortToJson(const ContactSensorPort& port)
{
    Json::Value json(Json::objectValue);
    json["type"] = port.type;
    json["id"] = port.id;
    json["yaw"] = port.yaw;
    return json;
}

} // namespace vemo::kairon::pilot_deck
