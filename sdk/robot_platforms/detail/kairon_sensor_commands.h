// The sensor, firmware and diagnosis command table: impact sensors and their
// values, firmware update and upload, the diagnosis and customer-log channels,
// statistics, sensor data and masks, navcore shutdown, camera image and the
// dynamic obstacle distance. One row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::sensor_commands {

namespace is = features::impact_sensor;

inline constexpr KaironCommand<std::vector<is::ImpactSensorInfo>()> getImpactSensors{"getsensors"};
inline constexpr KaironCommand<std::map<int32_t, is::ImpactSensorValue>()> getImpactSensorValues{"getsensorvalues"};
inline constexpr KaironCommand<std::vector<is::ImpactSensorValue>(std::vector<int32_t>)> getImpactSensorValuesById{
    "getsensorvaluesbyid", named("sensors")};
inline constexpr KaironCommand<is::ImpactSensorValue(int)> getImpactSensorValue{"getsensorvalue",
                                                                               named("sensorId")};
inline constexpr KaironCommand<objects::UpdateInfo()> getFirmwareInfo{"getfirmwareinfo"};
inline constexpr KaironCommand<bool()> startFirmwareUpdate{"startfirmwareupdate"};
inline constexpr KaironCommand<objects::UpdateProgress()> getFirmwareProgress{"getfirmwareprogress"};
// Pass-through channels: {"command": inner word, "args": inner args}, the
// reply's result handed over whole.
inline constexpr KaironCommand<Json::Value(std::string, Json::Value)> sendDiagnosisCommand{"diagnosis",
                                                                                          named("command", "args")};
inline constexpr KaironCommand<Json::Value(features::statistics_provider::StatisticsOption)> getStatistics{
    "getstatistics", named("option")};
// The whole image as one blob string; an empty image is "".
inline constexpr KaironCommand<void(std::vector<uint8_t>)> startFwUpgrade{"startfwupgrade", named("binary")};
inline constexpr KaironCommand<void(std::string, std::string, Json::Value)> publishSensorData{
    "publishsensordata", named("topic", "datatype", "data")};
inline constexpr KaironCommand<std::vector<core::SensorMaskEntry>()> getDisabledSensorsMaskData{
    "getdisabledsensorsmaskdata"};
inline constexpr KaironCommand<bool(std::vector<core::SensorMaskCtrlData>)> setSensorsMaskCtrlData{
    "setsensorsmaskctrldata", named("mask_ctrl_data")};
inline constexpr KaironCommand<std::vector<core::DisabledSensorMaskData>()> getSensorsBriefInfo{
    "getsensorsbriefinfo"};
inline constexpr KaironCommand<bool(core::NavcoreShutdownParam)> shutdownNavcore{"shutdownnavcore",
                                                                                named("navcore_shutdown_param")};
inline constexpr KaironCommand<Json::Value(std::string, Json::Value)> sendCustomerLogCommand{
    "customer_log", named("command", "args")};
inline constexpr KaironCommand<std::vector<uint8_t>(core::CameraType)> getCameraImage{"getcameraimage",
                                                                                     named("camera_type")};
inline constexpr KaironCommand<float()> getDynamicObstacleDistance{"getdynamicobstacledistance"};

} // namespace vemo::robot_platforms::detail::sensor_commands
