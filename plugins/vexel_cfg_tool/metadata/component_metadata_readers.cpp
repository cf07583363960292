/*
 * Fills the catalogue and device model records from JSON, one overload of parseConfigNode for each
 * record type. The overload for the whole catalogue hands its lists to the configuration reader,
 * which comes back to the overload for the element type. The overloads must stay in the namespace
 * of the records, since the reader finds them through the type of the argument. The fields are
 * joined with &&, so a refusal leaves the later fields at their previous values.
 */
#include "vexel_cfg_tool/metadata/component_metadata_readers.h"

#include "system/config/config_parsers.h"

namespace vemo::kairon::pilot_deck {

using system::config::parseConfigField;

// Only image is read with a fallback, an empty text. The records derived from this one share these
// three fields by calling this overload first.
bool parseConfigNode(const Json::Value& node, ComponentMetadata& out)
{
    return parseConfigField("type", node, out.type) && parseConfigField("name", node, out.name) &&
           parseConfigField("image", node, out.image, std::string());
}

bool parseConfigNode(const Json::Value& node, RangeComponentMetadata& out)
{
    // The cast selects the base overload; without it the call would pick this same function and
    // recurse without end.
    return parseConfigNode(node, static_cast<ComponentMetadata&>(out)) &&
           parseConfigField("distance_limit", node, out.distance_limit);
}

bool parseConfigNode(const Json::Value& node, RfidComponentMetadata& out)
{
    return parseConfigNode(node, static_cast<ComponentMetadata&>(out)) &&
           parseConfigField("baudrate", node, out.baudrate);
}

bool parseConfigNode(const Json::Value& node, BatteryComponentMetadata& out)
{
    return parseConfigNode(node, static_cast<ComponentMetadata&>(out)) &&
           parseConfigField("rated_capacity", node, out.rated_capacity) &&
           parseConfigField("low_warning", node, out.low_warning) &&
           parseConfigField("low_error", node, out.low_error);
}

// Stands apart from the base reader because type is a text here; the type of out.type decides how
// the field is read.
bool parseConfigNode(const Json::Value& node, LidarComponentMetadata& out)
{
    return parseConfigField("type", node, out.type) && parseConfigField("name", node, out.name) &&
           parseConfigField("image", node, out.image, std::string()) &&
           parseConfigField("max_distance", node, out.max_distance);
}

// The part number comes from the key "driver_type" and goes into a field of that name, so code
// that works on a type member does not fit motors.
bool parseConfigNode(const Json::Value& node, MotorComponentMetadata& out)
{
    return parseConfigField("driver_type", node, out.driver_type) && parseConfigField("name", node, out.name) &&
           parseConfigField("image", node, out.image, std::string()) &&
           parseConfigField("v_pid_p", node, out.v_pid_p) && parseConfigField("v_pid_i", node, out.v_pid_i) &&
           parseConfigField("wheel_diameter", node, out.wheel_diameter);
}

// The keys must match the catalogue's spelling exactly, "RFIDs" in capitals included, since JSON
// member lookup is case-sensitive.
bool parseConfigNode(const Json::Value& node, ComponentsMetadata& out)
{
    return parseConfigField("sonars", node, out.sonars) && parseConfigField("cliffs", node, out.cliffs) &&
           parseConfigField("bumpers", node, out.bumpers) &&
           parseConfigField("depth_cameras", node, out.depth_cameras) &&
           parseConfigField("magnetic_tape_detectors", node, out.magnetic_tape_detectors) &&
           parseConfigField("lidars", node, out.lidars) && parseConfigField("RFIDs", node, out.RFIDs) &&
           parseConfigField("motors", node, out.motors) && parseConfigField("batteries", node, out.batteries);
}

bool parseConfigNode(const Json::Value& node, VexelModelMetadata& out)
{
    return parseConfigNode(node, static_cast<ComponentMetadata&>(out)) &&
           parseConfigField("ultra_type", node, out.ultra_type) && parseConfigField("ultra_num", node, out.ultra_num) &&
           parseConfigField("dropper_type", node, out.dropper_type) &&
           parseConfigField("dropper_num", node, out.dropper_num) &&
           parseConfigField("magnetic_type", node, out.magnetic_type) &&
           parseConfigField("magnetic_num", node, out.magnetic_num) &&
           parseConfigField("RFID_high", node, out.RFID_high) && parseConfigField("RFID_low", node, out.RFID_low) &&
           parseConfigField("manufacture_id", node, out.manufacture_id) &&
           parseConfigField("manufacture_name", node, out.manufacture_name);
}

} // namespace vemo::kairon::pilot_deck
