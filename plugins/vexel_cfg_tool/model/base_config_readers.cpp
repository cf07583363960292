#include "vexel_cfg_tool/model/device_config_readers.h"

#include "vexel_cfg_tool/model/plain_fields.h"

#include "system/config/config_parsers.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {

using system::config::parseConfigFieldWith;
using namespace detail;

namespace {

bool parseModeType(const Json::Value& node, uint8_t& out)
{
    return system::config::parseConfigNumber(node, out);
}

} // namespace

bool parseBaseSystemConfig(const Json::Value& node, BaseSystemConfig& out)
{
    return parseConfigFieldWith(parseModeType, "mode_type", node, out.mode_type);
}

bool parseBaseUserConfig(const Json::Value& node, BaseUserConfig& out)
{
    readTextField(node, "base_type", out.base_type);
    if (!parseConfigFieldWith(parseBaseVersion, "base_version", node, out.base_version) ||
        !parseConfigFieldWith(parseSensorHubConfig, "sensor_hub", node, out.sensor_hub) ||
        !parseConfigFieldWith(parseMotorConfig, "motors", node, out.motors) ||
        !parseConfigFieldWith(parseBatteryConfig, "battery", node, out.battery))
        return false;
    readSignedField(node, "power_off_timeout", out.power_off_timeout);
    if (presentMember(node, "periphery") != nullptr &&
        !parseConfigFieldWith(parsePeripheryConfig, "periphery", node, out.periphery))
        return false;
    readSignedField(node, "can_baudrate_set", out.can_baudrate_set);
    readSignedField(node, "power_on_beep_disable", out.power_on_beep_disable);
    readSignedField(node, "pmu_enable", out.pmu_enable);
    return true;
}

bool parseBaseVersion(const Json::Value& node, BaseVersion& out)
{
    readSignedField(node, "major", out.major);
    readSignedField(node, "minor", out.minor);
    readSignedField(node, "revision", out.revision);
    readTextField(node, "suffix", out.suffix);
    return true;
}

bool parseMotorConfig(const Json::Value& node, MotorConfig& out)
{
    readSignedField(node, "driver_type", out.driver_type);
    readTextField(node, "arrange_type", out.arrange_type);
    readSignedField(node, "number", out.number);
    readSignedField(node, "driver1_id", out.driver1_id);
    readSignedField(node, "driver2_id", out.driver2_id);
    readSignedField(node, "v_pid_p", out.v_pid_p);
    readSignedField(node, "v_pid_i", out.v_pid_i);
    readSignedField(node, "i_pid_p", out.i_pid_p);
    readSignedField(node, "i_pid_i", out.i_pid_i);
    readSignedField(node, "wheel_base", out.wheel_base);
    readSignedField(node, "wheel_diameter", out.wheel_diameter);
    readSignedField(node, "reduction_ratio", out.reduction_ratio);
    readSignedField(node, "resolution", out.resolution);
    return true;
}

bool parseBatteryConfig(const Json::Value& node, BatteryConfig& out)
{
    readSignedField(node, "type", out.type);
    readSignedField(node, "low_warning", out.low_warning);
    readSignedField(node, "low_error", out.low_error);
    if (presentMember(node, "electric_quantity") != nullptr &&
        !parseConfigFieldWith(parseElectricQuantityTable, "electric_quantity", node, out.electric_quantity))
        return false;
    readUnsignedField(node, "internal_resistance", out.internal_resistance);
    readUnsignedField(node, "loss_resistance", out.loss_resistance);
    return true;
}

namespace {

bool parseElectricQuantityPoint(const Json::Value& node, ElectricQuantityPoint& out)
{
    readSignedField(node, "percentage", out.percentage);
    readSignedField(node, "voltage", out.voltage);
    return true;
}

} // namespace

bool parseElectricQuantityTable(const Json::Value& node, ElectricQuantityTable& out)
{
    readSignedField(node, "number", out.number);
    if (out.number == 0)
        return true;
    std::vector<ElectricQuantityPoint> points;
    auto readPoints = [](const Json::Value& list, std::vector<ElectricQuantityPoint>& into) {
        return system::config::parseConfigArrayWith(parseElectricQuantityPoint, list, into);
    };
    if (!system::config::parseConfigChildWith(readPoints, "electric_quantity_table", node, points))
        return false;
    if (out.number > maxElectricQuantityPoints || points.size() != out.number)
        return false;
    std::copy(points.begin(), points.end(), out.electric_quantity_table);
    return true;
}

bool parsePeripheryConfig(const Json::Value& node, PeripheryConfig& out)
{
    readUnsignedField(node, "is_enable", out.is_enable);
    if (const Json::Value* led = presentMember(node, "led"))
        readUnsignedField(*led, "type", out.led);
    return true;
}

} // namespace vemo::kairon::pilot_deck
