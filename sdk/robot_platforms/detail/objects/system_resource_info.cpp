/*
 * Maps the resource report to JSON under its field names, except the board temperature, which
 * passes through Tenths and loses its fraction on reading.
 */
#include "robot_platforms/detail/objects/system_resource_info.h"

#include "system/codec/json_record.h"

using vemo::robot_platforms::detail::objects::SystemResourceInfo;

namespace {

// Whole units written as tenths, read back by integer division towards zero.
struct Tenths {
    Json::Value encode(int32_t value) const { return Json::Value(value * 10); }
    // The sign does not change the rounding: -457 reads as -45, and -9 to 9 read as 0.
    void decode(const Json::Value& json, int32_t& value) const { value = json.asInt() / 10; }
};

} // namespace

VEMO_JSON_RECORD(SystemResourceInfo,
                 member("battery_percentage", &SystemResourceInfo::battery_percentage),
                 member("board_temperature10", &SystemResourceInfo::board_temperature, Tenths{}),
                 member("is_charging", &SystemResourceInfo::is_charging),
                 member("dcin_connected", &SystemResourceInfo::dcin_connected),
                 member("on_dock", &SystemResourceInfo::on_dock))
