// The system-resource command table: power and sleep, versions, scans, device
// and IMU data, calibration, parameters, health, network, heartbeat, the
// configuration documents, events, audit logs and user bus messages. One row
// per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::system_resource_commands {

namespace sr = features::system_resource;
using robot_platforms::objects::RequestUserDefinedObject;
using robot_platforms::objects::ResponseUserDefinedObject;

// {"operation": "start" | "refresh" | "stop" | "synctime", ...}
Json::Value startHeartbeatArgs(const int& timeout);
Json::Value refreshHeartbeatArgs(const uint32_t& token);
Json::Value stopHeartbeatArgs(const uint32_t& token);
Json::Value syncTimeArgs();

inline constexpr KaironCommand<objects::SystemResourceInfo()> getSystemResource{"getsystemresource"};
// Over TCP these four come only inside getSystemResource's reply: no word.
inline constexpr KaironCommand<int()> getBatteryPercentage{};
inline constexpr KaironCommand<bool()> getBatteryIsCharging{};
inline constexpr KaironCommand<bool()> getDcIsConnected{};
inline constexpr KaironCommand<int()> getBoardTemperature{};
inline constexpr KaironCommand<sr::PowerStatus()> getPowerStatus{"getpowerstatus"};
inline constexpr KaironCommand<void()> wakeUp{"wakeup"};
inline constexpr KaironCommand<void()> hibernate{"hibernate"};
inline constexpr KaironCommand<objects::KaironKdkVersionInfo()> getKdkVersion{"getkdkversion"};
inline constexpr KaironCommand<sr::LaserScan()> getLaserScan{"getlaserscan"};
inline constexpr KaironCommand<sr::DeviceInfo()> getDeviceInfo{"getdeviceinfo"};
// The robots' own spellings.
inline constexpr KaironCommand<core::ImuTreshTestData()> getImuThreshTestData{"getimuthreshtesth"};
inline constexpr KaironCommand<core::IMURawADCData()> getImuRawData{"getimurawdata"};
// The mode's codec is the whole object {"restartMode": n}.
inline constexpr KaironCommand<bool(sr::RestartMode)> restartModule{"restartmodule", bare};
// {"calibration_type": n}
inline constexpr KaironCommand<void(sr::CalibrationType)> startCalibration{"startcalibration", bare};
inline constexpr KaironCommand<void()> stopCalibration{"stopclabration"};
inline constexpr KaironCommand<bool(std::string, std::string)> setSystemParameter{"setsystemparameter",
                                                                                 named("param", "value")};
inline constexpr KaironCommand<std::string(std::string)> getSystemParameter{"getsystemparameter", named("param")};
inline constexpr KaironCommand<sr::BaseHealthInfo()> getRobotHealth{"getrobothealth"};
inline constexpr KaironCommand<void(int)> clearRobotHealth{"clearrobothealth", bare};
inline constexpr KaironCommand<bool(sr::NetworkMode, StringMap)> configNetwork{"confignetwork",
                                                                              named("networkmode", "option")};
inline constexpr KaironCommand<sr::NetworkStatus()> getNetworkStatus{"getnetworkstatus"};
// One word, told apart by "operation".
inline constexpr KaironCommand<uint32_t(int)> startHeartbeat{"heartbeat", &startHeartbeatArgs};
inline constexpr KaironCommand<void(uint32_t)> refreshHeartbeat{"heartbeat", &refreshHeartbeatArgs};
inline constexpr KaironCommand<void(uint32_t)> stopHeartbeat{"heartbeat", &stopHeartbeatArgs};
inline constexpr KaironCommand<Json::Value()> syncTime{"heartbeat", &syncTimeArgs};
inline constexpr KaironCommand<std::string()> getBinaryConfig{"getbinaryconfig"};
inline constexpr KaironCommand<std::string()> getRobotConfig{"getrobotconfig"};
inline constexpr KaironCommand<bool(Json::Value)> updateBinaryConfig{"updatebinaryconfig",
                                                                    named("config_to_update")};
inline constexpr KaironCommand<bool(Json::Value)> updateRobotConfig{"updaterobotconfig", named("custom_config")};
inline constexpr KaironCommand<bool(sr::KaironPrivateConfig)> setPrivateConfig{"setprivateconfig", bare};
inline constexpr KaironCommand<sr::KaironPrivateConfig(sr::PrivateConfigType)> getPrivateConfig{"getprivateconfig",
                                                                                               bare};
inline constexpr KaironCommand<std::string()> getRobotFeaturesInfo{"getrobotfeaturesinfo"};
inline constexpr KaironCommand<void(features::InternalEventMessage)> sendInternalEvent{"sendinternalevent", bare};
inline constexpr KaironCommand<std::vector<sr::OperationAuditLog>()> getOperationAuditLogs{"getoperationauditlogs"};
inline constexpr KaironCommand<ResponseUserDefinedObject(RequestUserDefinedObject)>
    sendAndRecvUserDefinedCbusMessage{"sendandrecvuserdefinedcbusmessage", bare};
inline constexpr KaironCommand<void()> voiceRespond{"voicerespond"};

} // namespace vemo::robot_platforms::detail::system_resource_commands
