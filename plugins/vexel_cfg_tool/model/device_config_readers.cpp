/*
 * Turns the device's JSON into typed records by walking member tables that call back into this
 * code. Reading a user record leads through its battery to parseElectricQuantityTable, through
 * "periphery" to parsePeripheryConfig, and through the sensor hub's boards to the two group
 * readers. Lidar apertures are read field by field, outside those tables.
 */
#include "vexel_cfg_tool/model/device_config_readers.h"

#include "vexel_cfg_tool/model/device_config_members.h"

#include "system/config/config_parsers.h"

namespace vemo::kairon::pilot_deck {

namespace {
constexpr double fullTurn = 6.283185307179586;
} // namespace

using system::config::parseConfigRecord;

bool parseBaseSystemConfig(const Json::Value& node, BaseSystemConfig& out)
{
    return parseConfigRecord(node, out);
}

bool parseBaseUserConfig(const Json::Value& node, BaseUserConfig& out)
{
    return parseConfigRecord(node, out);
}

bool parseElectricQuantityTable(const Json::Value& node, ElectricQuantityTable& out)
{
    return detail::parseCountedRecord(node, out, "electric_quantity_table", out.electric_quantity_table);
}

bool parsePeripheryConfig(const Json::Value& node, PeripheryConfig& out)
{
    if (!parseConfigRecord(node, out))
        return false;
    // A missing "led" keeps out.led, and so does one without "type": unsignedBits.read returns
    // true or throws.
    if (const Json::Value* led = core::findMember(node, "led"))
        return unsignedBits.read(*led, "type", out.led);
    return true;
}

bool parseSensorHubConfig(const Json::Value& node, SensorHubConfig& out)
{
    return parseConfigRecord(node, out);
}

bool parseRangeSensorGroup(const Json::Value& node, RangeSensorGroup& out)
{
    return detail::parseCountedRecord(node, out, "port", out.port);
}

bool parseContactSensorGroup(const Json::Value& node, ContactSensorGroup& out)
{
    return detail::parseCountedRecord(node, out, "port", out.port);
}

bool parseLidarAperture(const Json::Value& node, LidarAperture& out)
{
    using system::config::parseConfigField;
    // The size is read first because the default start is derived from it.
    if (!parseConfigField("size", node, out.size, fullTurn))
        return false;
    if (node.isObject() && node.isMember("start"))
        return parseConfigField("start", node, out.start);
    // A size of 3 gives a start of -1.5, a sector centred on zero.
    out.start = out.size * -0.5;
    return true;
}

bool parseLidarApertureList(const Json::Value& node, std::vector<LidarAperture>& out)
{
    return system::config::parseConfigArrayWith(parseLidarAperture, node, out);
}

} // namespace vemo::kairon::pilot_deck
