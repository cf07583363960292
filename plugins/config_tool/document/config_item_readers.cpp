#include "config_tool/document/config_item_readers.h"

#include "config_tool/document/config_enums.h"
#include "system/config/config_parsers.h"
#include "vexel_cfg_tool/helpers/config_any_node.h"
#include "vexel_cfg_tool/model/device_config_readers.h"

#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck {

using system::config::parseConfigField;
using system::config::parseConfigFieldWith;

namespace {

// The filter a depth camera on the messaging driver runs unless told otherwise.
Json::Value depthCameraDefaultConfig()
{
    Json::Value filter(Json::objectValue);
    filter["enable"] = true;
    filter["max_check_offset"] = 2;
    filter["max_offset"] = 0.05;
    filter["filter_radius_limit"] = 5;
    Json::Value config(Json::objectValue);
    config["isolated_point_filter"] = filter;
    return config;
}

bool isEmptyConfig(const Json::Value& config)
{
    return config.isNull() || ((config.isObject() || config.isArray()) && config.empty());
}

// Null unless object is an object holding the member.
const Json::Value* memberOf(const Json::Value& object, const std::string& name)
{
    return object.isObject() ? object.find(name.data(), name.data() + name.size()) : nullptr;
}

bool parseSensorDetail(const Json::Value& node, float& beamAngle)
{
    return parseConfigField("beam_angle", node, beamAngle, beamAngle);
}

} // namespace

bool parsePose(const Json::Value& node, InstallationPose& out)
{
    return parseConfigField("x", node, out.x, 0.0) && parseConfigField("y", node, out.y, 0.0) &&
           parseConfigField("z", node, out.z, 0.0) && parseConfigField("yaw", node, out.yaw, 0.0) &&
           parseConfigField("pitch", node, out.pitch, 0.0) && parseConfigField("roll", node, out.roll, 0.0);
}

bool parseAperture(const Json::Value& node, ApertureRange& out)
{
    return parseLidarAperture(node, out);
}

bool parseCorePose(const Json::Value& node, float& yaw, bool& headUp)
{
    return parseConfigField("yaw", node, yaw, 0.0f) && parseConfigField("head_up", node, headUp, true);
}

bool parseSensor(const Json::Value& node, SensorConfig& out)
{
    if (!(parseConfigField("id", node, out.id) && parseConfigFieldWith(parseSensorType, "type", node, out.type) &&
          parseConfigField("driver", node, out.driver, std::string("control_bus")) &&
          parseConfigFieldWith(parsePose, "installation_pose", node, out.installation_pose, InstallationPose{}) &&
          parseConfigAnyField("config", node, out.config)))
        return false;
    if (out.type == sensorTypeDepthCamera && out.driver == "messaging" && isEmptyConfig(out.config))
        out.config = depthCameraDefaultConfig();
    return parseConfigFieldWith(parseSensorDetail, "sensor_detail_config", node, out.beam_angle, out.beam_angle) &&
           parseConfigField("max_distance", node, out.max_distance, 0.0f) &&
           parseConfigField("min_distance", node, out.min_distance, 0.0f) &&
           parseConfigField("enable_use_filter", node, out.enable_use_filter, false) &&
           parseConfigField("enable_use_morphology_filter", node, out.enable_use_morphology_filter, true) &&
           parseConfigField("inversion", node, out.inversion, false) &&
           parseConfigField("min_filter_height", node, out.min_filter_height, 0.0f) &&
           parseConfigField("max_filter_height", node, out.max_filter_height, 0.0f);
}

bool parseLidarAperture(const Json::Value& lidar, std::vector<ApertureRange>& out, bool& found)
{
    const Json::Value* aperture = memberOf(lidar, "aperture");
    found = aperture != nullptr;
    if (!found)
        return false;
    if (!aperture->isNumeric() && !aperture->isString())
        return system::config::parseConfigArrayWith(parseAperture, *aperture, out);
    double width = 0;
    if (!system::config::parseConfigNumber(*aperture, width))
        return false;
    double direction = 0;
    if (const Json::Value* given = memberOf(lidar, "aperture_direction")) {
        if (!system::config::parseConfigNumber(*given, direction))
            return false;
    }
    out.assign(1, ApertureRange{direction - width / 2, width});
    return true;
}

bool parseModelId(const Json::Value& node, int32_t& out)
{
    if (system::config::parseConfigNumber(node, out))
        return true;
    if (!node.isString())
        return false;
    // long is 64 bits here; the firmware's 32-bit range is enforced by hand.
    const std::string text = node.asString();
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (end == text.c_str())
        return false;
    using Limits = std::numeric_limits<int32_t>;
    out = value < Limits::min() ? Limits::min() : value > Limits::max() ? Limits::max() : static_cast<int32_t>(value);
    return true;
}

void writePose(Json::Value& node, const InstallationPose& pose, bool allComponents)
{
    node = Json::Value(Json::objectValue);
    const std::pair<const char*, double> members[] = {{"x", pose.x},         {"y", pose.y},
                                                      {"z", pose.z},         {"yaw", pose.yaw},
                                                      {"pitch", pose.pitch}, {"roll", pose.roll}};
    for (const auto& [name, value] : members) {
        if (allComponents || value != 0)
            node[name] = value;
    }
}

} // namespace vemo::kairon::pilot_deck
