#include "vexel_cfg_tool/model/device_config_readers.h"

#include "vexel_cfg_tool/model/plain_fields.h"

#include "system/config/config_parsers.h"

#include <algorithm>
#include <vector>

namespace vemo::kairon::pilot_deck {

using system::config::parseConfigFieldWith;
using namespace detail;

namespace {

// "number" and "mask", then exactly `number` ports (at most 6) from "port".
template <typename Group, typename Port>
bool parseSensorGroup(const Json::Value& node, Group& out, bool (*parsePort)(const Json::Value&, Port&))
{
    readSignedField(node, "number", out.number);
    readSignedField(node, "mask", out.mask);
    if (out.number == 0)
        return true;
    std::vector<Port> ports;
    auto readPorts = [parsePort](const Json::Value& list, std::vector<Port>& into) {
        return system::config::parseConfigArrayWith(parsePort, list, into);
    };
    if (!system::config::parseConfigChildWith(readPorts, "port", node, ports))
        return false;
    if (out.number > maxSensorPorts || ports.size() != out.number)
        return false;
    std::copy(ports.begin(), ports.end(), out.port);
    return true;
}

} // namespace

bool parseSensorHubConfig(const Json::Value& node, SensorHubConfig& out)
{
    readSignedField(node, "channel", out.channel);
    readSignedField(node, "channel_1_baudrate", out.channel_1_baudrate);
    readSignedField(node, "channel_2_baudrate", out.channel_2_baudrate);
    return parseConfigFieldWith(parseSensorBoardConfig, "sensor1", node, out.sensor1) &&
           parseConfigFieldWith(parseSensorBoardConfig, "sensor2", node, out.sensor2);
}

bool parseSensorBoardConfig(const Json::Value& node, SensorBoardConfig& out)
{
    return parseConfigFieldWith(parseRangeSensorGroup, "ultra", node, out.ultra) &&
           parseConfigFieldWith(parseRangeSensorGroup, "droper", node, out.droper) &&
           parseConfigFieldWith(parseContactSensorGroup, "bumper", node, out.bumper) &&
           parseConfigFieldWith(parseContactSensorGroup, "magnetic", node, out.magnetic) &&
           parseConfigFieldWith(parseRfidComConfig, "RFID_com", node, out.RFID_com);
}

bool parseRangeSensorGroup(const Json::Value& node, RangeSensorGroup& out)
{
    return parseSensorGroup(node, out, parseRangeSensorPort);
}

bool parseContactSensorGroup(const Json::Value& node, ContactSensorGroup& out)
{
    return parseSensorGroup(node, out, parseContactSensorPort);
}

bool parseRangeSensorPort(const Json::Value& node, RangeSensorPort& out)
{
    readSignedField(node, "type", out.type);
    readSignedField(node, "id", out.id);
    readUnsignedField(node, "yaw", out.yaw);
    readSignedField(node, "distance_limit", out.distance_limit);
    return true;
}

bool parseContactSensorPort(const Json::Value& node, ContactSensorPort& out)
{
    readSignedField(node, "type", out.type);
    readSignedField(node, "id", out.id);
    readUnsignedField(node, "yaw", out.yaw);
    return true;
}

bool parseRfidComConfig(const Json::Value& node, RfidComConfig& out)
{
    readSignedField(node, "type", out.type);
    if (const Json::Value* ids = presentMember(node, "id")) {
        // Elements of an array (members of an object); other kinds have none.
        std::size_t taken = 0;
        for (auto it = ids->begin(); it != ids->end() && taken < 2; ++it, ++taken)
            out.id[taken] = keepLowBits<uint8_t>("id", it->asInt());
    }
    readSignedField(node, "mask", out.mask);
    readSignedField(node, "high_port_baudrate", out.high_port_baudrate);
    readSignedField(node, "low_port_baudrate", out.low_port_baudrate);
    return true;
}

} // namespace vemo::kairon::pilot_deck
