/*
 * Moves a robot configuration between its JSON document and RobotConfig through one table of
 * items, each with a dotted path, a reader and a writer. fromJson walks the table, records per
 * item whether it was found and accepted, and adds the accepted keys to the selection; toJson
 * walks it again and writes the items that the selection and, if asked, the public list let
 * through. The lidar aperture takes a path of its own in both directions. The free functions at
 * the end answer the selection questions by path.
 */
#include "config_tool/document/robot_config.h"

#include "config_tool/document/config_item_readers.h"
#include "core/pi.h"
#include "system/codec/json_codec.h"
#include "system/config/config_parsers.h"
#include "system/config/config_writers.h"
#include "vexel_cfg_tool/helpers/json_path.h"

#include <algorithm>
#include <cfloat>
#include <string_view>

namespace vemo::kairon::pilot_deck {
namespace {

using vemo::core::pi;

using Reader = bool (*)(const Json::Value& node, RobotConfig& config);
using Writer = void (*)(Json::Value& node, const RobotConfig& config, bool forRobot);
using Condition = bool (*)(const RobotConfig& config);

// One row per item key: how it is read (rows written only have none) and how
// it is written (rows read only have none). Reading order is table order.
struct ItemRule {
    // The path in the document, and also the name under which the item appears in the selection,
    // in the public list and in the parse report.
    const char* key;
    Reader read;
    Writer write;
    // Null means no further condition; it is asked after the selection, and a false leaves the
    // item out of the document.
    Condition writeWhen = nullptr;
};

// The member pointer is a template argument, so each field gets a plain function of the Reader
// type that fits in the table without a capture.
template <auto Field>
bool readField(const Json::Value& node, RobotConfig& config)
{
    return system::config::parseConfigNode(node, config.*Field);
}

template <auto Field>
void writeField(Json::Value& node, const RobotConfig& config, bool)
{
    node = system::config::toConfigJson(config.*Field);
}

// The same for a field stored as an int but written as a word. The parser leaves the field alone
// on an unknown word, so the default from the reset stays.
template <auto Field, bool (*Parse)(const Json::Value&, int&)>
bool readWord(const Json::Value& node, RobotConfig& config)
{
    return Parse(node, config.*Field);
}

template <auto Field, std::string (*Name)(int)>
void writeWord(Json::Value& node, const RobotConfig& config, bool)
{
    node = Name(config.*Field);
}

bool readModelId(const Json::Value& node, RobotConfig& config)
{
    return parseModelId(node, config.model_id);
}

// One node fills two fields. The yaw is read first, so a refused head_up can leave core_yaw
// already changed.
bool readCorePose(const Json::Value& node, RobotConfig& config)
{
    return parseCorePose(node, config.core_yaw, config.core_head_up);
}

bool readSensors(const Json::Value& node, RobotConfig& config)
{
    return system::config::parseConfigArrayWith(parseSensor, node, config.sensors);
}

bool readLidarPose(const Json::Value& node, RobotConfig& config)
{
    return parsePose(node, config.lidar_pose);
}

// For the robot all six components are spelled out; otherwise those that are exactly 0 are left
// out.
void writeLidarPose(Json::Value& node, const RobotConfig& config, bool forRobot)
{
    writePose(node, config.lidar_pose, forRobot);
}

Json::Value sensorJson(const SensorConfig& sensor, bool forRobot)
{
    Json::Value out(Json::objectValue);
    out["id"] = sensor.id;
    out["type"] = sensorTypeName(sensor.type);
    // "control_bus" is what parseSensor fills in for a missing driver, so leaving it out loses
    // nothing on the way back.
    if (!sensor.driver.empty() && sensor.driver != "control_bus")
        out["driver"] = sensor.driver;
    writePose(out["installation_pose"], sensor.installation_pose, forRobot);
    // A distance of 0 or less, or one no greater than FLT_EPSILON, is left out and reads back as
    // 0.
    if (sensor.max_distance > FLT_EPSILON)
        out["max_distance"] = core::jsonNumber(sensor.max_distance);
    if (sensor.min_distance > FLT_EPSILON)
        out["min_distance"] = core::jsonNumber(sensor.min_distance);
    // The filter settings are written as a group, and just when the filter is on. With it off they
    // read back as parseSensor's defaults, such as true for the morphology filter, whatever the
    // record held.
    if (sensor.enable_use_filter) {
        out["enable_use_filter"] = true;
        out["enable_use_morphology_filter"] = sensor.enable_use_morphology_filter;
        out["inversion"] = sensor.inversion;
        out["min_filter_height"] = core::jsonNumber(sensor.min_filter_height);
        out["max_filter_height"] = core::jsonNumber(sensor.max_filter_height);
    }
    return out;
}

void writeSensors(Json::Value& node, const RobotConfig& config, bool forRobot)
{
    // Set to an array first, so a robot without sensors gets [] rather than null.
    node = Json::Value(Json::arrayValue);
    for (const SensorConfig& sensor : config.sensors)
        node.append(sensorJson(sensor, forRobot));
}

bool wheelSpanSet(const RobotConfig& config)
{
    // A span of 0 or below counts as not given and is kept out of the document.
    return config.wheel_span > 0;
}

// "lidar.aperture" is neither read nor written through the table (see fromJson, toJson).
constexpr const char* apertureKey = "lidar.aperture";

// Row order is the order of reading and of the results in the report. A null reader or writer
// makes a row one-way. The core pose needs this: its one object is read under the parent key,
// while its two members are written, and can be made public, one by one.
const ItemRule itemRules[] = {
    {"base.manufacture_id", readField<&RobotConfig::manufacture_id>, writeField<&RobotConfig::manufacture_id>},
    {"base.manufacture_name", readField<&RobotConfig::manufacture_name>, writeField<&RobotConfig::manufacture_name>},
    {"base.model_id", readModelId, writeField<&RobotConfig::model_id>},
    {"base.model_name", readField<&RobotConfig::model_name>, writeField<&RobotConfig::model_name>},
    {"base.hardware_version", readField<&RobotConfig::hardware_version>, writeField<&RobotConfig::hardware_version>},
    // Read as one object, written and selected as its two members.
    {"base.kairon_core_pose", readCorePose, nullptr},
    {"base.kairon_core_pose.yaw", nullptr, writeField<&RobotConfig::core_yaw>},
    {"base.kairon_core_pose.head_up", nullptr, writeField<&RobotConfig::core_head_up>},
    {"base.robot_size", readField<&RobotConfig::robot_size>, writeField<&RobotConfig::robot_size>},
    {"base.wheel_span", readField<&RobotConfig::wheel_span>, writeField<&RobotConfig::wheel_span>, wheelSpanSet},
    {"base.driving_model", readWord<&RobotConfig::driving_model, parseDrivingModel>,
     writeWord<&RobotConfig::driving_model, drivingModelName>},
    {"base.robot_line_speed", readField<&RobotConfig::robot_line_speed>, writeField<&RobotConfig::robot_line_speed>},
    {"base.robot_angular_speed", readField<&RobotConfig::robot_angular_speed>,
     writeField<&RobotConfig::robot_angular_speed>},
    {"base.sensors", readSensors, writeSensors},
    {"lidar.installation_pose", readLidarPose, writeLidarPose},
    {"lidar.reverse_installation", readField<&RobotConfig::lidar_reverse_installation>,
     writeField<&RobotConfig::lidar_reverse_installation>},
    {"lidar.hibernate_time", readField<&RobotConfig::lidar_hibernate_time>,
     writeField<&RobotConfig::lidar_hibernate_time>},
    {"lidar.filter_out_radius", readField<&RobotConfig::lidar_filter_out_radius>,
     writeField<&RobotConfig::lidar_filter_out_radius>},
    {apertureKey, nullptr, nullptr},
    {"motion_plan.side_margin", readField<&RobotConfig::side_margin>, writeField<&RobotConfig::side_margin>},
    {"motion_plan.angular_acceleration", readField<&RobotConfig::angular_acceleration>,
     writeField<&RobotConfig::angular_acceleration>},
    {"motion_plan.linear_acceleration", readField<&RobotConfig::linear_acceleration>,
     writeField<&RobotConfig::linear_acceleration>},
    {"motion_plan.linear_deceleration", readField<&RobotConfig::linear_deceleration>,
     writeField<&RobotConfig::linear_deceleration>},
    {"motion_plan.brake_deceleration", readField<&RobotConfig::brake_deceleration>,
     writeField<&RobotConfig::brake_deceleration>},
    {"features.has_ir_docking_tower", readField<&RobotConfig::has_ir_docking_tower>,
     writeField<&RobotConfig::has_ir_docking_tower>},
    {"base.low_battery_auto_homing", readField<&RobotConfig::low_battery_auto_homing>,
     writeField<&RobotConfig::low_battery_auto_homing>},
    {"base.low_battery_percentage_for_charging", readField<&RobotConfig::low_battery_percentage_for_charging>,
     writeField<&RobotConfig::low_battery_percentage_for_charging>},
    {"base.high_battery_percentage_for_resume", readField<&RobotConfig::high_battery_percentage_for_resume>,
     writeField<&RobotConfig::high_battery_percentage_for_resume>},
    {"docking.dock_supported", readField<&RobotConfig::dock_supported>, writeField<&RobotConfig::dock_supported>},
    {"docking.backward_docking", readField<&RobotConfig::backward_docking>,
     writeField<&RobotConfig::backward_docking>},
    {"docking.docking_method", readWord<&RobotConfig::docking_method, parseDockingMethod>,
     writeWord<&RobotConfig::docking_method, dockingMethodName>},
    {"docking.landing_offset", readField<&RobotConfig::landing_offset>, writeField<&RobotConfig::landing_offset>},
    {"docking.dock_length", readField<&RobotConfig::dock_length>, writeField<&RobotConfig::dock_length>},
    {"docking.dock_center_line_length", readField<&RobotConfig::dock_center_line_length>,
     writeField<&RobotConfig::dock_center_line_length>},
    {"docking.dock_depth", readField<&RobotConfig::dock_depth>, writeField<&RobotConfig::dock_depth>},
    {"docking.dock_inner_line_length", readField<&RobotConfig::dock_inner_line_length>,
     writeField<&RobotConfig::dock_inner_line_length>},
    {"docking.dock_side_line_length", readField<&RobotConfig::dock_side_line_length>,
     writeField<&RobotConfig::dock_side_line_length>},
    {"docking.docking_move_speed", readField<&RobotConfig::docking_move_speed>,
     writeField<&RobotConfig::docking_move_speed>},
    {"docking.irtower_forward_speed_ratio", readField<&RobotConfig::irtower_forward_speed_ratio>,
     writeField<&RobotConfig::irtower_forward_speed_ratio>},
    {"docking.irtower_turn_speed_ratio", readField<&RobotConfig::irtower_turn_speed_ratio>,
     writeField<&RobotConfig::irtower_turn_speed_ratio>},
    {"docking.landing_backward_speed_ratio", readField<&RobotConfig::landing_backward_speed_ratio>,
     writeField<&RobotConfig::landing_backward_speed_ratio>},
};

// Records one item. Missing (ok and found both false) is no problem and is not selected; found but
// refused sets hasProblems; accepted puts the key in the selection, so that toJson writes it
// again.
void addResult(ConfigParseReport& report, ConfigItemSet& selectedItems, const char* key, bool ok, bool found)
{
    report.results.push_back({key, ok, found});
    if (found && !ok)
        report.hasProblems = true;
    if (ok)
        selectedItems.insert(key);
}

Json::Value aperturesJson(const std::vector<ApertureRange>& apertures)
{
    Json::Value out(Json::arrayValue);
    for (const ApertureRange& range : apertures) {
        // append() returns a reference to the new element, which is filled in place; it is not
        // used after the next append, which could make it stale.
        Json::Value& entry = out.append(Json::Value(Json::objectValue));
        entry["start"] = range.start;
        entry["size"] = range.size;
    }
    return out;
}

} // namespace

// Assigns a newly constructed object, so the member initializers in the class are the one source
// of the defaults.
void RobotConfig::resetToDefaults()
{
    *this = RobotConfig();
}

// Starts from the defaults, so items that are missing keep them and nothing from an earlier
// document remains. selectedItems is added to, not cleared: keys that it already holds stay
// selected. A refused item does not stop the walk; the rows after it are still read.
ConfigParseReport RobotConfig::fromJson(const Json::Value& document, ConfigItemSet& selectedItems)
{
    resetToDefaults();
    ConfigParseReport report;
    for (const ItemRule& rule : itemRules) {
        // The aperture row has neither reader nor writer and serves to fix the point in the order
        // where this branch runs.
        if (std::string_view(rule.key) == apertureKey) {
            // isMember() needs an object, hence the test before it. Without a "lidar" member no
            // result is recorded for the aperture at all, whereas other readable rows record one
            // marked as not found.
            if (document.isObject() && document.isMember("lidar")) {
                bool found = false;
                const bool ok = parseLidarAperture(document["lidar"], lidar_apertures, found);
                addResult(report, selectedItems, rule.key, ok, found);
            }
            continue;
        }
        if (!rule.read)
            continue;
        const Json::Value* node = jsonValueAtPath(document, rule.key);
        // The && keeps the reader from being called without a node; a missing item is reported
        // with ok and found both false.
        addResult(report, selectedItems, rule.key, node && rule.read(*node, *this), node != nullptr);
    }
    return report;
}

void RobotConfig::toJson(Json::Value& out, bool forRobot, bool publicOnly, const Json::Value& publicItems,
                         const ConfigItemSet& selectedItems) const
{
    // Built apart and assigned at the end, so out keeps its earlier content until the document is
    // complete.
    Json::Value document(Json::objectValue);
    for (const ItemRule& rule : itemRules) {
        // The selection is tested before the path is made, as is the condition below, so that a
        // skipped item leaves no empty node or parent object behind.
        if (!rule.write || !isItemSelected(rule.key, publicOnly, publicItems, selectedItems))
            continue;
        if (rule.writeWhen && !rule.writeWhen(*this))
            continue;
        // Creates the objects along the path as needed, so "base.model_id" and "base.sensors" end
        // up in the same "base".
        rule.write(makeJsonValueAtPath(document, rule.key), *this, forRobot);
    }
    // The aperture list does not follow the selection: an empty one means the
    // full turn, which the robot needs spelled out.
    if (!publicOnly || isPublicItem(apertureKey, publicItems)) {
        // A list with ranges is written as it is. An empty one is written for the robot as the
        // single range from -pi with size 2 pi, and is left out otherwise.
        if (!lidar_apertures.empty())
            document["lidar"]["aperture"] = aperturesJson(lidar_apertures);
        else if (forRobot)
            document["lidar"]["aperture"] = aperturesJson({ApertureRange{-pi, 2 * pi}});
    }
    out = document;
}

// Follows the key down the public list until it meets a boolean, which decides for everything
// beneath it. With {"base": true} the key "base.sensors" is public; with {"base": {"sensors":
// false}} it is not. A name that is missing, or a value that is neither object nor boolean, means
// not public.
bool isPublicItem(const std::string& key, const Json::Value& publicItems)
{
    const Json::Value* node = &publicItems;
    for (const std::string& part : splitJsonPath(key)) {
        if (!node->isObject())
            return false;
        node = node->find(part.data(), part.data() + part.size());
        if (!node)
            return false;
        if (node->isBool())
            return node->asBool();
    }
    // The key ended on something other than a boolean, for instance an object that lists its
    // members one by one; the item as a whole is then not public.
    return false;
}

// True when the key or one of its parents is in the set. "base.kairon_core_pose.yaw" is tried
// whole, then as "base", then as "base.kairon_core_pose", the key that fromJson stores; this is
// how the two written members follow the one that was read. A child in the set does not select its
// parent.
bool isItemInSet(const std::string& key, const ConfigItemSet& items)
{
    if (items.count(key))
        return true;
    // Each dot ends one parent path, from the shortest to the longest; the full key was tried
    // above.
    for (size_t dot = key.find('.'); dot != std::string::npos; dot = key.find('.', dot + 1)) {
        if (items.count(key.substr(0, dot)))
            return true;
    }
    return false;
}

// Both tests must pass. Without publicOnly the public list is not looked at, so it may then be
// null.
bool isItemSelected(const std::string& key, bool publicOnly, const Json::Value& publicItems,
                    const ConfigItemSet& items)
{
    return (!publicOnly || isPublicItem(key, publicItems)) && isItemInSet(key, items);
}

// Reads the document into a throwaway configuration and asks whether any item was present. An item
// that is there but refused still counts, so a damaged configuration is told apart from a document
// of another kind; {"lidar": {}} holds none.
bool holdsConfigItems(const Json::Value& document)
{
    RobotConfig probe;
    ConfigItemSet items;
    const ConfigParseReport report = probe.fromJson(document, items);
    return std::any_of(report.results.begin(), report.results.end(),
                       [](const KeyParseResult& result) { return result.found; });
}

} // namespace vemo::kairon::pilot_deck
