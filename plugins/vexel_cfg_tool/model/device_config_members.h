// The JSON members of the device's base records, one table each in reading
// order, for the readers (system/config/config_members.h) and, for the sensor
// ports and groups, the writers (encodeRecord). What a table cannot say (a
// group's ports, the points of a table, the led's "type") the readers add by
// hand. Include only from those readers' and writers' .cpp files.
#pragma once

#include "vexel_cfg_tool/model/device_config_readers.h"
#include "vexel_cfg_tool/model/device_member_rules.h"

#include "system/config/config_members.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// The rule named in a member decides how its key is treated. configValue makes "mode_type"
// mandatory, while signedBits, unsignedBits and textBuffer leave the field untouched when the key
// is absent, hence the zero-filled records. Swapping signedBits for unsignedBits changes what is
// accepted: -1 read signed lands in a uint16_t as 65535 but throws when read unsigned, while
// 3000000000 throws signed and is cut unsigned. The field's type sets the cut, so a "wheel_base"
// of 70000 is kept as 4464. configWith hands the child to the named reader, which adds what the
// child's table lacks.
VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::BaseSystemConfig,
    member("mode_type", &Record::mode_type, system::config::configValue))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::BaseUserConfig,
    member("base_type", &Record::base_type, kairon::pilot_deck::textBuffer),
    member("base_version", &Record::base_version, system::config::configRecord),
    member("sensor_hub", &Record::sensor_hub, system::config::configRecord),
    member("motors", &Record::motors, system::config::configRecord),
    member("battery", &Record::battery, system::config::configRecord),
    member("power_off_timeout", &Record::power_off_timeout, kairon::pilot_deck::signedBits),
    member("periphery", &Record::periphery,
           system::config::configWith(kairon::pilot_deck::parsePeripheryConfig)).whenPresent(),
    member("can_baudrate_set", &Record::can_baudrate_set, kairon::pilot_deck::signedBits),
    member("power_on_beep_disable", &Record::power_on_beep_disable, kairon::pilot_deck::signedBits),
    member("pmu_enable", &Record::pmu_enable, kairon::pilot_deck::signedBits))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::BaseVersion,
    member("major", &Record::major, kairon::pilot_deck::signedBits),
    member("minor", &Record::minor, kairon::pilot_deck::signedBits),
    member("revision", &Record::revision, kairon::pilot_deck::signedBits),
    member("suffix", &Record::suffix, kairon::pilot_deck::textBuffer))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::MotorConfig,
    member("driver_type", &Record::driver_type, kairon::pilot_deck::signedBits),
    member("arrange_type", &Record::arrange_type, kairon::pilot_deck::textBuffer),
    member("number", &Record::number, kairon::pilot_deck::signedBits),
    member("driver1_id", &Record::driver1_id, kairon::pilot_deck::signedBits),
    member("driver2_id", &Record::driver2_id, kairon::pilot_deck::signedBits),
    member("v_pid_p", &Record::v_pid_p, kairon::pilot_deck::signedBits),
    member("v_pid_i", &Record::v_pid_i, kairon::pilot_deck::signedBits),
    member("i_pid_p", &Record::i_pid_p, kairon::pilot_deck::signedBits),
    member("i_pid_i", &Record::i_pid_i, kairon::pilot_deck::signedBits),
    member("wheel_base", &Record::wheel_base, kairon::pilot_deck::signedBits),
    member("wheel_diameter", &Record::wheel_diameter, kairon::pilot_deck::signedBits),
    member("reduction_ratio", &Record::reduction_ratio, kairon::pilot_deck::signedBits),
    member("resolution", &Record::resolution, kairon::pilot_deck::signedBits))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::BatteryConfig,
    member("type", &Record::type, kairon::pilot_deck::signedBits),
    member("low_warning", &Record::low_warning, kairon::pilot_deck::signedBits),
    member("low_error", &Record::low_error, kairon::pilot_deck::signedBits),
    member("electric_quantity", &Record::electric_quantity,
           system::config::configWith(kairon::pilot_deck::parseElectricQuantityTable)).whenPresent(),
    member("internal_resistance", &Record::internal_resistance, kairon::pilot_deck::unsignedBits),
    member("loss_resistance", &Record::loss_resistance, kairon::pilot_deck::unsignedBits))

// The table's points follow by hand.
VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::ElectricQuantityTable,
    member("number", &Record::number, kairon::pilot_deck::signedBits))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::ElectricQuantityPoint,
    member("percentage", &Record::percentage, kairon::pilot_deck::signedBits),
    member("voltage", &Record::voltage, kairon::pilot_deck::signedBits))

// "led"."type" follows by hand.
VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::PeripheryConfig,
    member("is_enable", &Record::is_enable, kairon::pilot_deck::unsignedBits))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::SensorHubConfig,
    member("channel", &Record::channel, kairon::pilot_deck::signedBits),
    member("channel_1_baudrate", &Record::channel_1_baudrate, kairon::pilot_deck::signedBits),
    member("channel_2_baudrate", &Record::channel_2_baudrate, kairon::pilot_deck::signedBits),
    member("sensor1", &Record::sensor1, system::config::configRecord),
    member("sensor2", &Record::sensor2, system::config::configRecord))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::SensorBoardConfig,
    member("ultra", &Record::ultra, system::config::configWith(kairon::pilot_deck::parseRangeSensorGroup)),
    member("droper", &Record::droper, system::config::configWith(kairon::pilot_deck::parseRangeSensorGroup)),
    member("bumper", &Record::bumper, system::config::configWith(kairon::pilot_deck::parseContactSensorGroup)),
    member("magnetic", &Record::magnetic, system::config::configWith(kairon::pilot_deck::parseContactSensorGroup)),
    member("RFID_com", &Record::RFID_com, system::config::configRecord))

// The group's ports follow by hand.
VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::RangeSensorGroup,
    member("number", &Record::number, kairon::pilot_deck::signedBits),
    member("mask", &Record::mask, kairon::pilot_deck::signedBits))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::ContactSensorGroup,
    member("number", &Record::number, kairon::pilot_deck::signedBits),
    member("mask", &Record::mask, kairon::pilot_deck::signedBits))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::RangeSensorPort,
    member("type", &Record::type, kairon::pilot_deck::signedBits),
    member("id", &Record::id, kairon::pilot_deck::signedBits),
    member("yaw", &Record::yaw, kairon::pilot_deck::unsignedBits),
    member("distance_limit", &Record::distance_limit, kairon::pilot_deck::signedBits))

VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::ContactSensorPort,
    member("type", &Record::type, kairon::pilot_deck::signedBits),
    member("id", &Record::id, kairon::pilot_deck::signedBits),
    member("yaw", &Record::yaw, kairon::pilot_deck::unsignedBits))

// The first two ids of the list.
VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::RfidComConfig,
    member("type", &Record::type, kairon::pilot_deck::signedBits),
    member("id", &Record::id, kairon::pilot_deck::signedBits),
    member("mask", &Record::mask, kairon::pilot_deck::signedBits),
    member("high_port_baudrate", &Record::high_port_baudrate, kairon::pilot_deck::signedBits),
    member("low_port_baudrate", &Record::low_port_baudrate, kairon::pilot_deck::signedBits))

namespace vemo::kairon::pilot_deck::detail {

// A record's table, then exactly its "number" of items (at most N) from key;
// with "number" 0 the key is not looked at.
template <typename Record, typename Item, std::size_t N>
bool parseCountedRecord(const Json::Value& node, Record& out, const char* key, Item (&items)[N])
{
    // The table comes first because number, which steers the rest, is one of its members. What is
    // compared below is the stored eight-bit count, so a sent 260 has already become 4. If
    // "number" is absent, the caller's zero stays and the record passes without items.
    if (!system::config::parseConfigRecord(node, out))
        return false;
    // Leaves the item array as it was, so earlier content survives. Returning before the list is
    // touched lets a group without ports omit the key.
    if (out.number == 0)
        return true;
    // Items are gathered apart from out, so a list longer than N has somewhere to go before its
    // length is judged, and a refused list leaves the caller's array unchanged. The count has been
    // stored by then, so after false out can hold a new number beside old items.
    std::vector<Item> read;
    // Fixes the element type, so the array reader walks Item's own member table for each element:
    // a port type for the sensor groups, ElectricQuantityPoint for the battery table.
    auto readItems = [](const Json::Value& list, std::vector<Item>& into) {
        return system::config::parseConfigArrayWith(system::config::ConfigRecordParser{}, list, into);
    };
    // An empty list that reads without complaint still does not pass: number is at least 1 from
    // here on, so the size check below turns it down. A value of the wrong JSON kind inside an
    // item leaves by exception instead, before the copy.
    if (!system::config::parseConfigChildWith(readItems, key, node, read))
        return false;
    // Both tests are needed. The first bounds the copy: seven ports with "number" 7 agree with
    // each other but exceed the six slots of a group. The second demands an exact match, so
    // "number" 3 is refused with two ports and also with four, rather than padded or cut.
    if (out.number > N || read.size() != out.number)
        return false;
    // Fills slots 0 to number-1. With number 2 in a sensor group, slots 2 to 5 keep their earlier
    // content, so users of the record must stop at number.
    std::copy(read.begin(), read.end(), items);
    // True here means number lies between 1 and N and that many slots hold fresh items.
    return true;
}

} // namespace vemo::kairon::pilot_deck::detail
