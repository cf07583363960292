// The sensor, firmware and diagnosis command table: impact sensors and their
// values, firmware update and upload, the diagnosis and customer-log channels,
// statistics, sensor data and masks, navcore shutdown, camera image and the
// dynamic obstacle distance. One row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::sensor_commands {

namespace is = features::impact_sensor;

inline constexpr KaironCommand<std::vector<is::ImpactSensorInfo>> getImpactSensors{"getsensors"};
inline constexpr KaironCommand<std::map<int32_t, is::ImpactSensorValue>> getImpactSensorValues{"getsensorvalues"};
inline constexpr KaironCommand<std::vector<is::ImpactSensorValue>> getImpactSensorValuesById{"getsensorvaluesbyid"};
inline constexpr KaironCommand<is::ImpactSensorValue> getImpactSensorValue{"getsensorvalue"};
inline constexpr KaironCommand<objects::UpdateInfo> getFirmwareInfo{"getfirmwareinfo"};
inline constexpr KaironCommand<bool> startFirmwareUpdate{"startfirmwareupdate"};
inline constexpr KaironCommand<objects::UpdateProgress> getFirmwareProgress{"getfirmwareprogress"};
// Pass-through channels: {"command": inner word, "args": inner args}, the
// reply's result handed over whole.
inline constexpr KaironCommand<Json::Value> sendDiagnosisCommand{"diagnosis"};
inline constexpr KaironCommand<Json::Value> getStatistics{"getstatistics"};
inline constexpr KaironCommand<void> startFwUpgrade{"startfwupgrade"};
inline constexpr KaironCommand<void> publishSensorData{"publishsensordata"};
inline constexpr KaironCommand<std::vector<core::SensorMaskEntry>> getDisabledSensorsMaskData{
    "getdisabledsensorsmaskdata"};
inline constexpr KaironCommand<bool> setSensorsMaskCtrlData{"setsensorsmaskctrldata"};
inline constexpr KaironCommand<std::vector<core::DisabledSensorMaskData>> getSensorsBriefInfo{"getsensorsbriefinfo"};
inline constexpr KaironCommand<bool> shutdownNavcore{"shutdownnavcore"};
inline constexpr KaironCommand<Json::Value> sendCustomerLogCommand{"customer_log"};
inline constexpr KaironCommand<std::vector<uint8_t>> getCameraImage{"getcameraimage"};
inline constexpr KaironCommand<float> getDynamicObstacleDistance{"getdynamicobstacledistance"};

} // namespace vemo::robot_platforms::detail::sensor_commands
