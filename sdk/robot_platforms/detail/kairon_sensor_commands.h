// The sensor, firmware and diagnosis command table: impact sensors and their
// values, firmware update and upload, the diagnosis and customer-log channels,
// statistics, sensor data and masks, navcore shutdown, camera image and the
// dynamic obstacle distance. One row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::sensor_commands {

namespace is = features::impact_sensor;

// Caller text in REST paths: the diagnosis command and the sensor topic are
// plain words separated by "/" ("topic/subscribe"), checked and encoded one
// segment at a time; anything else throws std::invalid_argument("path").
std::string diagnosisTail(const std::string& command, const Json::Value& args);
std::string topicTail(const std::string& topic, const std::string& dataType, const Json::Value& data);

inline constexpr KaironCommand<std::vector<is::ImpactSensorInfo>()> getImpactSensors{
    "getsensors", {}, {"GET", "impactsensor/sensors"}};
// All values, or with {"sensors": [...]} those of the ids given, on one path.
inline constexpr KaironCommand<std::map<int32_t, is::ImpactSensorValue>()> getImpactSensorValues{
    "getsensorvalues", {}, {"GET", "impactsensor/sensorvalues"}};
inline constexpr KaironCommand<std::vector<is::ImpactSensorValue>(std::vector<int32_t>)> getImpactSensorValuesById{
    "getsensorvaluesbyid", named("sensors"), {"GET", "impactsensor/sensorvalues"}};
inline constexpr KaironCommand<is::ImpactSensorValue(int)> getImpactSensorValue{
    "getsensorvalue", named("sensorId"), {"GET", "impactsensor/sensorvalue"}};
inline constexpr KaironCommand<objects::UpdateInfo()> getFirmwareInfo{"getfirmwareinfo",
                                                                      {}, {"GET", "api/device/0000/firmware/info"}};
inline constexpr KaironCommand<bool()> startFirmwareUpdate{"startfirmwareupdate",
                                                           {}, {"PUT", "api/device/0000/firmware/start-update"}};
inline constexpr KaironCommand<objects::UpdateProgress()> getFirmwareProgress{
    "getfirmwareprogress", {}, {"GET", "api/device/0000/firmware/progress"}};
// Pass-through channels: {"command": inner word, "args": inner args}, the
// reply's result handed over whole. Over REST the command is the path's tail
// and the arguments the whole body.
inline constexpr KaironCommand<Json::Value(std::string, Json::Value)> sendDiagnosisCommand{
    "diagnosis", named("command", "args"), {"POST", "api/device/0000/diagnosis/", &diagnosisTail, bareAt(1)}};
inline constexpr KaironCommand<Json::Value(features::statistics_provider::StatisticsOption)> getStatistics{
    "getstatistics", named("option"), {"POST", "statisticsprovider/getstatistics"}};
// The whole image as one blob string; an empty image is "". Not offered over REST.
inline constexpr KaironCommand<void(std::vector<uint8_t>)> startFwUpgrade{"startfwupgrade", named("binary")};
// Over REST the topic travels in the path only.
inline constexpr KaironCommand<void(std::string, std::string, Json::Value)> publishSensorData{
    "publishsensordata", named("topic", "datatype", "data"),
    {"POST", "sensor/data/", &topicTail, named(nullptr, "datatype", "data")}};
inline constexpr KaironCommand<std::vector<core::SensorMaskEntry>()> getDisabledSensorsMaskData{
    "getdisabledsensorsmaskdata", {}, {"GET", "sensor/getdisabledsensorsmaskdata"}};
inline constexpr KaironCommand<bool(std::vector<core::SensorMaskCtrlData>)> setSensorsMaskCtrlData{
    "setsensorsmaskctrldata", named("mask_ctrl_data"), {"POST", "sensor/setsensorsmaskctrldata"}};
inline constexpr KaironCommand<std::vector<core::SensorBriefInfo>()> getSensorsBriefInfo{
    "getsensorsbriefinfo", {}, {"GET", "sensor/getsensorsbriefinfo"}};
inline constexpr KaironCommand<bool(core::NavcoreShutdownParam)> shutdownNavcore{
    "shutdownnavcore", named("navcore_shutdown_param"), {"POST", "navcore/shutdownnavcore"}};
inline constexpr KaironCommand<Json::Value(std::string, Json::Value)> sendCustomerLogCommand{
    "customer_log", named("command", "args"), {"GET", "logs/customer_log"}};
inline constexpr KaironCommand<std::vector<uint8_t>(core::CameraType)> getCameraImage{
    "getcameraimage", named("camera_type"), {largeTransfer, "GET", "sensor/getcameraimage"}};
inline constexpr KaironCommand<float()> getDynamicObstacleDistance{
    "getdynamicobstacledistance", {}, {"GET", "systemresource/dynamicobstacledistance"}};

} // namespace vemo::robot_platforms::detail::sensor_commands
