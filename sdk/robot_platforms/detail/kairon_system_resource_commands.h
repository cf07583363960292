// The system-resource command table: power and sleep, versions, scans, device
// and IMU data, calibration, parameters, health, network, heartbeat, the
// configuration documents, events, audit logs and user bus messages. One row
// per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::system_resource_commands {

namespace sr = features::system_resource;

// A row of an operation the protocol has no command for: it sends nothing and
// completes at once with "Unsupported Command" and the default result.
template <typename Result>
struct KaironNoCommand {};

inline constexpr KaironCommand<objects::SystemResourceInfo> getSystemResource{"getsystemresource"};
// Over TCP these four come only inside getSystemResource's reply.
inline constexpr KaironNoCommand<int> getBatteryPercentage{};
inline constexpr KaironNoCommand<bool> getBatteryIsCharging{};
inline constexpr KaironNoCommand<bool> getDcIsConnected{};
inline constexpr KaironNoCommand<int> getBoardTemperature{};
inline constexpr KaironCommand<sr::PowerStatus> getPowerStatus{"getpowerstatus"};
inline constexpr KaironCommand<void> wakeUp{"wakeup"};
inline constexpr KaironCommand<void> hibernate{"hibernate"};
inline constexpr KaironCommand<objects::KaironKdkVersionInfo> getKdkVersion{"getkdkversion"};
inline constexpr KaironCommand<sr::LaserScan> getLaserScan{"getlaserscan"};
inline constexpr KaironCommand<sr::DeviceInfo> getDeviceInfo{"getdeviceinfo"};
// The robots' own spellings.
inline constexpr KaironCommand<core::ImuTreshTestData> getImuThreshTestData{"getimuthreshtesth"};
inline constexpr KaironCommand<core::IMURawADCData> getImuRawData{"getimurawdata"};
inline constexpr KaironCommand<bool> restartModule{"restartmodule"};
inline constexpr KaironCommand<void> startCalibration{"startcalibration"};
inline constexpr KaironCommand<void> stopCalibration{"stopclabration"};
inline constexpr KaironCommand<bool> setSystemParameter{"setsystemparameter"};
inline constexpr KaironCommand<std::string> getSystemParameter{"getsystemparameter"};
inline constexpr KaironCommand<sr::BaseHealthInfo> getRobotHealth{"getrobothealth"};
inline constexpr KaironCommand<void> clearRobotHealth{"clearrobothealth"};
inline constexpr KaironCommand<bool> configNetwork{"confignetwork"};
inline constexpr KaironCommand<sr::NetworkStatus> getNetworkStatus{"getnetworkstatus"};
// One word, told apart by "operation": start, refresh, stop, synctime.
inline constexpr KaironCommand<uint32_t> startHeartbeat{"heartbeat"};
inline constexpr KaironCommand<void> refreshHeartbeat{"heartbeat"};
inline constexpr KaironCommand<void> stopHeartbeat{"heartbeat"};
inline constexpr KaironCommand<Json::Value> syncTime{"heartbeat"};
inline constexpr KaironCommand<std::string> getBinaryConfig{"getbinaryconfig"};
inline constexpr KaironCommand<std::string> getRobotConfig{"getrobotconfig"};
inline constexpr KaironCommand<bool> updateBinaryConfig{"updatebinaryconfig"};
inline constexpr KaironCommand<bool> updateRobotConfig{"updaterobotconfig"};
inline constexpr KaironCommand<bool> setPrivateConfig{"setprivateconfig"};
inline constexpr KaironCommand<sr::KaironPrivateConfig> getPrivateConfig{"getprivateconfig"};
inline constexpr KaironCommand<std::string> getRobotFeaturesInfo{"getrobotfeaturesinfo"};
inline constexpr KaironCommand<void> sendInternalEvent{"sendinternalevent"};
inline constexpr KaironCommand<std::vector<sr::OperationAuditLog>> getOperationAuditLogs{"getoperationauditlogs"};
inline constexpr KaironCommand<robot_platforms::objects::ResponseUserDefinedObject>
    sendAndRecvUserDefinedCbusMessage{"sendandrecvuserdefinedcbusmessage"};
inline constexpr KaironCommand<void> voiceRespond{"voicerespond"};

} // namespace vemo::robot_platforms::detail::system_resource_commands
