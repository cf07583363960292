#include "robot_platforms/detail/depth_camera_config.h"

#include "core/geometry_config.h"
#include "core/impact_sensor_type.h"
#include "system/codec/json_codec.h"
#include "system/config/config_writers.h"
#include "system/uom/quantity.h"

namespace vemo::robot_platforms::detail {
namespace {

using features::impact_sensor::ImpactSensorType;
using message::depth_camera::DepthCameraSetting;

// The entry's id when it is a number; an id of any other kind matches no camera.
boost::optional<int32_t> sensorId(const Json::Value& entry)
{
    const Json::Value& id = entry["id"];
    if (!id.isNumeric() || !id.isConvertibleTo(Json::intValue))
        return boost::none;
    return id.asInt();
}

bool isDepthCamera(const Json::Value& entry)
{
    return entry.isObject() && entry.isMember("id") && entry.isMember("type") &&
           core::fromJson<ImpactSensorType>(entry["type"]) == ImpactSensorType::depth_camera;
}

void readFloat(const Json::Value& entry, const char* key, float& out)
{
    if (entry.isMember(key))
        readJsonNumberAsFloat(entry[key], out);
}

void readFlag(const Json::Value& entry, const char* key, bool& out)
{
    if (entry.isMember(key))
        out = entry[key].asBool();
}

DepthCameraSetting settingOf(const Json::Value& entry)
{
    DepthCameraSetting setting;
    readFlag(entry, "enable_use_filter", setting.enableUseFilter);
    readFlag(entry, "enable_use_morphology_filter", setting.enableUseMorphologyFilter);
    readFlag(entry, "inversion", setting.inversion);
    if (entry["installation_pose"].isObject())
        setting.installationPose = readInstallationPose(entry["installation_pose"]);
    readFloat(entry, "min_filter_height", setting.minFilterHeight);
    readFloat(entry, "max_filter_height", setting.maxFilterHeight);
    return setting;
}

void writeSetting(Json::Value& entry, const DepthCameraSetting& setting)
{
    entry["enable_use_filter"] = setting.enableUseFilter;
    entry["enable_use_morphology_filter"] = setting.enableUseMorphologyFilter;
    entry["installation_pose"] = core::toConfigJson(setting.installationPose);
    entry["inversion"] = setting.inversion;
    entry["max_filter_height"] = core::jsonNumber(setting.maxFilterHeight);
    entry["min_filter_height"] = core::jsonNumber(setting.minFilterHeight);
}

} // namespace

bool readJsonNumberAsFloat(const Json::Value& json, float& out)
{
    switch (json.type()) {
    case Json::nullValue:
        out = 0.0f;
        return true;
    case Json::booleanValue:
        out = json.asBool() ? 1.0f : 0.0f;
        return true;
    case Json::stringValue:
        return system::uom::parseValueWithUnit(json.asString(), out);
    default:
        out = static_cast<float>(json.asDouble());  // arrays and objects throw
        return true;
    }
}

core::Pose readInstallationPose(const Json::Value& json)
{
    core::Pose pose;
    const std::pair<const char*, double core::Pose::*> fields[] = {
        {"x", &core::Pose::x},     {"y", &core::Pose::y},     {"z", &core::Pose::z},
        {"roll", &core::Pose::roll}, {"yaw", &core::Pose::yaw}, {"pitch", &core::Pose::pitch}};
    for (const auto& field : fields) {
        float value = 0.0f;
        if (json.isMember(field.first) && readJsonNumberAsFloat(json[field.first], value))
            pose.*field.second = value;
    }
    return pose;
}

boost::optional<core::Pose> depthCameraConfigLidarPose(const Json::Value& config)
{
    if (!config.isObject() || !config["lidar"].isObject() || !config["base"].isObject() ||
        !config["base"].isMember("sensors") || !config["base"]["sensors"].isArray())
        return boost::none;
    const Json::Value& lidar = config["lidar"];
    if (!lidar.isMember("installation_pose"))
        return core::Pose{};
    if (!lidar["installation_pose"].isObject())
        return boost::none;
    return readInstallationPose(lidar["installation_pose"]);
}

DepthCameraSettings readDepthCameraSettings(const Json::Value& config)
{
    DepthCameraSettings settings;
    for (const Json::Value& entry : config["base"]["sensors"]) {
        if (!isDepthCamera(entry))
            continue;
        if (const auto id = sensorId(entry))
            settings.emplace(*id, settingOf(entry));
    }
    return settings;
}

void writeDepthCameraSettings(Json::Value& config, const DepthCameraSettings& settings)
{
    Json::Value& sensors = config["base"]["sensors"];
    for (const auto& [id, setting] : settings) {
        Json::Value* target = nullptr;
        for (Json::Value& entry : sensors) {
            if (isDepthCamera(entry) && sensorId(entry) == id) {
                target = &entry;
                break;
            }
        }
        if (target == nullptr) {
            Json::Value entry(Json::objectValue);
            entry["id"] = id;
            entry["type"] = core::toJson(ImpactSensorType::depth_camera);
            target = &sensors.append(entry);
        }
        writeSetting(*target, setting);
    }
}

bool usesNewLandmarkMethod(const Json::Value& config)
{
    const Json::Value& landmark = config["landmark"];
    return landmark.isObject() && landmark["enable_use_new_depth_camera_landmark_generation_method"].asBool();
}

} // namespace vemo::robot_platforms::detail
