/*
 * Reads and writes the parts of the configuration document that need more than a plain field.
 * Poses and sensors are driven by member tables that hold each key, its target and its default,
 * and writePose goes through the same pose table as parsePose, so the two cannot drift apart in
 * their keys. The aperture and the model id are read by hand because each is accepted in more than
 * one form.
 */
#include "config_tool/document/config_item_readers.h"

#include "config_tool/document/config_enums.h"
#include "system/config/config_members.h"
#include "vexel_cfg_tool/helpers/config_any_node.h"
#include "vexel_cfg_tool/model/device_config_readers.h"

#include <cstdlib>
#include <limits>
#include <string>
#include <tuple>

namespace vemo::kairon::pilot_deck {

using system::config::parseConfigField;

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

// Null, {} and [] count as empty; a scalar does not, so a config that is a number or text is kept
// as given.
bool isEmptyConfig(const Json::Value& config)
{
    return config.isNull() || ((config.isObject() || config.isArray()) && config.empty());
}

// Null unless object is an object holding the member.
const Json::Value* memberOf(const Json::Value& object, const std::string& name)
{
    // JsonCpp's find() must not be called on an array or a scalar, hence the type test first. The
    // pointer leads into object and is valid as long as that is unchanged.
    return object.isObject() ? object.find(name.data(), name.data() + name.size()) : nullptr;
}

bool parseSensorDetail(const Json::Value& node, float& beamAngle)
{
    // The current value is passed as its own default, so a node without "beam_angle" leaves the
    // angle as it was.
    return parseConfigField("beam_angle", node, beamAngle, beamAngle);
}

using core::member;
using system::config::configValue;

// The SDK's pose codec has a table of its own; this one reads with defaults.
constexpr auto poseMembers = std::make_tuple(
    member("x", &InstallationPose::x, configValue.orElse(0.0)),
    member("y", &InstallationPose::y, configValue.orElse(0.0)),
    member("z", &InstallationPose::z, configValue.orElse(0.0)),
    member("yaw", &InstallationPose::yaw, configValue.orElse(0.0)),
    member("pitch", &InstallationPose::pitch, configValue.orElse(0.0)),
    member("roll", &InstallationPose::roll, configValue.orElse(0.0)));

} // namespace
} // namespace vemo::kairon::pilot_deck

// Read in table order; the depth camera's default config follows (parseSensor).
VEMO_JSON_MEMBERS(vemo::kairon::pilot_deck::SensorConfig,
    member("id", &Record::id, system::config::configValue),
    member("type", &Record::type, system::config::configWith(kairon::pilot_deck::parseSensorType)),
    member("driver", &Record::driver, system::config::configValue.orElse("control_bus")),
    member("installation_pose", &Record::installation_pose,
           system::config::configWith(kairon::pilot_deck::parsePose).orElse()),
    member("config", &Record::config, system::config::configWith(kairon::pilot_deck::parseConfigAnyNode).orElse()),
    member("sensor_detail_config", &Record::beam_angle,  // its "beam_angle"
           system::config::configWith(kairon::pilot_deck::parseSensorDetail).orKeep()),
    member("max_distance", &Record::max_distance, system::config::configValue.orElse(0.0f)),
    member("min_distance", &Record::min_distance, system::config::configValue.orElse(0.0f)),
    member("enable_use_filter", &Record::enable_use_filter, system::config::configValue.orElse(false)),
    member("enable_use_morphology_filter", &Record::enable_use_morphology_filter,
           system::config::configValue.orElse(true)),
    member("inversion", &Record::inversion, system::config::configValue.orElse(false)),
    member("min_filter_height", &Record::min_filter_height, system::config::configValue.orElse(0.0f)),
    member("max_filter_height", &Record::max_filter_height, system::config::configValue.orElse(0.0f)))

namespace vemo::kairon::pilot_deck {

bool parsePose(const Json::Value& node, InstallationPose& out)
{
    return system::config::parseConfigMembers(node, out, poseMembers);
}

bool parseAperture(const Json::Value& node, ApertureRange& out)
{
    // The two-argument reader of a single range, not the three-argument function below, which
    // reads the lidar object's whole list.
    return parseLidarAperture(node, out);
}

bool parseCorePose(const Json::Value& node, float& yaw, bool& headUp)
{
    // The second read is skipped when the first is refused, so headUp then keeps its old value.
    return parseConfigField("yaw", node, yaw, 0.0f) && parseConfigField("head_up", node, headUp, true);
}

bool parseSensor(const Json::Value& node, SensorConfig& out)
{
    if (!system::config::parseConfigRecord(node, out))
        return false;
    // Runs after the whole record is read because it depends on three members: type, driver and
    // config. A config with content of its own is never replaced or merged.
    if (out.type == sensorTypeDepthCamera && out.driver == "messaging" && isEmptyConfig(out.config))
        out.config = depthCameraDefaultConfig();
    return true;
}

bool parseLidarAperture(const Json::Value& lidar, std::vector<ApertureRange>& out, bool& found)
{
    const Json::Value* aperture = memberOf(lidar, "aperture");
    // Set before the value is judged, so the caller can tell a missing aperture (false, not found)
    // from a malformed one (false, found).
    found = aperture != nullptr;
    if (!found)
        return false;
    // A number or text is the single-width form; other types go to the array reader, which has to
    // refuse what is not a list.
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
    // Turns a centre and a width into a start and a size: a width of 4 around direction 1 starts
    // at 1 - 4 / 2 = -1. Both numbers have been accepted by now, so a refusal in this form leaves
    // the old list whole.
    out.assign(1, ApertureRange{direction - width / 2, width});
    return true;
}

// Tries the number reader first and reads a text as a C literal when that refuses it. What follows
// the leading literal is ignored.
bool parseModelId(const Json::Value& node, int32_t& out)
{
    if (system::config::parseConfigNumber(node, out))
        return true;
    if (!node.isString())
        return false;
    // long is 64 bits here; the firmware's 32-bit range is enforced by hand.
    const std::string text = node.asString();
    char* end = nullptr;
    // Base 0 lets the prefix choose the base, so "0x1000" gives 4096.
    const long long value = std::strtoll(text.c_str(), &end, 0);
    // strtoll leaves end at the start when it finds no digits, which tells a text without a number
    // from a real 0.
    if (end == text.c_str())
        return false;
    using Limits = std::numeric_limits<int32_t>;
    // Clamping comes before the cast, so 3000000000 becomes 2147483647 instead of wrapping. A text
    // beyond 64 bits is already held at the limits of long long by strtoll and ends at the same
    // bounds.
    out = value < Limits::min() ? Limits::min() : value > Limits::max() ? Limits::max() : static_cast<int32_t>(value);
    return true;
}

void writePose(Json::Value& node, const InstallationPose& pose, bool allComponents)
{
    // Replaces whatever node held, so a pose of zeros written without allComponents ends as {}
    // rather than null. parsePose reads the omitted members back as 0.
    node = Json::Value(Json::objectValue);
    const auto write = [&](const auto& m) {
        const double value = pose.*(m.field);
        if (allComponents || value != 0)
            node[m.key] = value;
    };
    // Calls write for each row of the table in turn; a component added to poseMembers is then both
    // read and written.
    std::apply([&](const auto&... m) { (write(m), ...); }, poseMembers);
}

} // namespace vemo::kairon::pilot_deck
