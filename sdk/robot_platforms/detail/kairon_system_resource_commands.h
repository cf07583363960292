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

// The REST interface has no combined record: it serves the four values below
// one route each, which the command protocol carries only inside this record.
inline constexpr KaironCommand<objects::SystemResourceInfo()> getSystemResource{"getsystemresource"};
inline constexpr KaironCommand<int()> getBatteryPercentage{nullptr, {}, {"GET", "systemresource/batterypercentage"}};
inline constexpr KaironCommand<bool()> getBatteryIsCharging{nullptr, {}, {"GET", "systemresource/charging"}};
inline constexpr KaironCommand<bool()> getDcIsConnected{nullptr, {}, {"GET", "systemresource/dc"}};
inline constexpr KaironCommand<int()> getBoardTemperature{nullptr, {}, {"GET", "systemresource/boardtemperature"}};
inline constexpr KaironCommand<sr::PowerStatus()> getPowerStatus{"getpowerstatus",
                                                                 {}, {"GET", "systemresource/powerstatus"}};
inline constexpr KaironCommand<void()> wakeUp{"wakeup", {}, {"POST", "systemresource/wakeup"}};
inline constexpr KaironCommand<void()> hibernate{"hibernate", {}, {"POST", "systemresource/hibernate"}};
inline constexpr KaironCommand<objects::KaironKdkVersionInfo()> getKdkVersion{
    "getkdkversion", {}, {"GET", "systemresource/kdkversion"}};
inline constexpr KaironCommand<sr::LaserScan()> getLaserScan{"getlaserscan", {}, {"GET", "systemresource/laserscan"}};
inline constexpr KaironCommand<sr::DeviceInfo()> getDeviceInfo{"getdeviceinfo",
                                                               {}, {"GET", "systemresource/deviceinfo"}};
// The robots' own spellings.
inline constexpr KaironCommand<core::ImuTreshTestData()> getImuThreshTestData{
    "getimuthreshtesth", {}, {"GET", "systemresource/imuthreshtestdata"}};
inline constexpr KaironCommand<core::IMURawADCData()> getImuRawData{"getimurawdata",
                                                                    {}, {"GET", "systemresource/getimurawdata"}};
// The mode's codec is the whole object {"restartMode": n}.
inline constexpr KaironCommand<bool(sr::RestartMode)> restartModule{"restartmodule", bare,
                                                                    {"POST", "systemresource/restartmodule"}};
// {"calibration_type": n}; calibration is not offered over REST.
inline constexpr KaironCommand<void(sr::CalibrationType)> startCalibration{"startcalibration", bare};
inline constexpr KaironCommand<void()> stopCalibration{"stopclabration"};
// Both on one path: a POST sets, a GET with a body reads.
inline constexpr KaironCommand<bool(std::string, std::string)> setSystemParameter{
    "setsystemparameter", named("param", "value"), {"POST", "systemresource/systemparameter"}};
inline constexpr KaironCommand<std::string(std::string)> getSystemParameter{
    "getsystemparameter", named("param"), {"GET", "systemresource/systemparameter"}};
inline constexpr KaironCommand<sr::BaseHealthInfo()> getRobotHealth{"getrobothealth",
                                                                    {}, {"GET", "systemresource/getrobothealth"}};
inline constexpr KaironCommand<void(int)> clearRobotHealth{"clearrobothealth", bare,
                                                           {"POST", "systemresource/clearrobothealth"}};
// An empty option map travels as null.
inline constexpr KaironCommand<bool(sr::NetworkMode, StringMap)> configNetwork{
    "confignetwork", named("networkmode", "option"), {"POST", "systemresource/confignetwork"}};
inline constexpr KaironCommand<sr::NetworkStatus()> getNetworkStatus{"getnetworkstatus",
                                                                     {}, {"GET", "systemresource/getnetworkstatus"}};
// One word, told apart by "operation"; heartbeat and robot time are not
// offered over REST.
inline constexpr KaironCommand<uint32_t(int)> startHeartbeat{"heartbeat", &startHeartbeatArgs};
inline constexpr KaironCommand<void(uint32_t)> refreshHeartbeat{"heartbeat", &refreshHeartbeatArgs};
inline constexpr KaironCommand<void(uint32_t)> stopHeartbeat{"heartbeat", &stopHeartbeatArgs};
inline constexpr KaironCommand<Json::Value()> syncTime{"heartbeat", &syncTimeArgs};
inline constexpr KaironCommand<std::string()> getBinaryConfig{
    "getbinaryconfig", {}, {largeTransfer, "GET", "systemresource/getbinaryconfig"}};
inline constexpr KaironCommand<std::string()> getRobotConfig{
    "getrobotconfig", {}, {largeTransfer, "GET", "systemresource/getrobotconfig"}};
inline constexpr KaironCommand<bool(Json::Value)> updateBinaryConfig{
    "updatebinaryconfig", named("config_to_update"), {largeTransfer, "POST", "systemresource/updatebinaryconfig"}};
inline constexpr KaironCommand<bool(Json::Value)> updateRobotConfig{
    "updaterobotconfig", named("custom_config"), {largeTransfer, "POST", "systemresource/updaterobotconfig"}};
// One path: a PUT with the configuration, a GET with the bare type.
inline constexpr KaironCommand<bool(sr::KaironPrivateConfig)> setPrivateConfig{
    "setprivateconfig", bare, {"PUT", "systemresource/privateconfig"}};
inline constexpr KaironCommand<sr::KaironPrivateConfig(sr::PrivateConfigType)> getPrivateConfig{
    "getprivateconfig", bare, {"GET", "systemresource/privateconfig"}};
inline constexpr KaironCommand<std::string()> getRobotFeaturesInfo{"getrobotfeaturesinfo",
                                                                   {}, {"GET", "info/getrobotfeaturesinfo"}};
// Not offered over REST.
inline constexpr KaironCommand<void(features::InternalEventMessage)> sendInternalEvent{"sendinternalevent", bare};
inline constexpr KaironCommand<std::vector<sr::OperationAuditLog>()> getOperationAuditLogs{
    "getoperationauditlogs", {}, {"GET", "system/v1/auditlogs"}};
inline constexpr KaironCommand<ResponseUserDefinedObject(RequestUserDefinedObject)>
    sendAndRecvUserDefinedCbusMessage{"sendandrecvuserdefinedcbusmessage", bare,
                                      {"GET", "systemresource/sendandrecvuserdefinedcbusmessage"}};
inline constexpr KaironCommand<void()> voiceRespond{"voicerespond", {}, {"GET", "systemresource/voicerespond"}};

} // namespace vemo::robot_platforms::detail::system_resource_commands
