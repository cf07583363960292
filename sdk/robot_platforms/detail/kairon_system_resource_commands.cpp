/*
 * Implements the system-resource calls of the row client and the argument builders behind the
 * heartbeat rows. A call passes its table row, the callback and its values to sendRow, and the row
 * decides the command word, the argument layout and the REST route. The heartbeat rows differ in
 * that they point to functions defined here, which put an operation name beside the value. A
 * heartbeat runs from startHeartbeat, whose reply is a token, through refreshHeartbeat to
 * stopHeartbeat, which both need that token.
 */
#include "robot_platforms/detail/kairon_system_resource_commands.h"

#include "core/imu_raw_adc_data.h"
#include "core/imu_tresh_test_data.h"
#include "features/internal_event_message.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/device_info_json.h"
#include "features/system_resource/kairon_private_config.h"
#include "features/system_resource/laser_scan_json.h"
#include "features/system_resource/network_mode.h"
#include "features/system_resource/network_status.h"
#include "features/system_resource/operation_audit_log.h"
#include "features/system_resource/power_status.h"
#include "features/system_resource/system_resource_command_args.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/detail/objects/system_resource_info.h"
#include "robot_platforms/objects/request_user_defined_object.h"
#include "robot_platforms/objects/response_user_defined_object.h"

namespace vemo::robot_platforms::detail {

namespace system_resource_rows = system_resource_commands;
namespace sr = features::system_resource;
using robot_platforms::objects::RequestUserDefinedObject;
using robot_platforms::objects::ResponseUserDefinedObject;

namespace {

// Builds the object shared by the heartbeat rows: the operation name first, then the pairs, given
// as alternating member names and values. With no pairs the object holds the operation alone.
template <typename... Pairs>
Json::Value heartbeatArgs(const char* operation, const Pairs&... pairs)
{
    return argsObject("operation", std::string(operation), pairs...);
}

} // namespace

// A timeout of 5000 gives {"operation": "start", "timeout": 5000}. The table row stores this
// function's address, so its parameter type has to stay in step with the row's signature.
Json::Value system_resource_rows::startHeartbeatArgs(const int& timeout) { return heartbeatArgs("start", "timeout", timeout); }
// Token 7 gives {"operation": "refresh", "token": 7}.
Json::Value system_resource_rows::refreshHeartbeatArgs(const uint32_t& token) { return heartbeatArgs("refresh", "token", token); }
// Has the same members as a refresh; only the operation name makes the robot end the heartbeat
// instead of prolonging it.
Json::Value system_resource_rows::stopHeartbeatArgs(const uint32_t& token) { return heartbeatArgs("stop", "token", token); }
// Gives {"operation": "synctime"}, with no further member.
Json::Value system_resource_rows::syncTimeArgs() { return heartbeatArgs("synctime"); }

void KaironRowClient::getSystemResource(KaironCallback<objects::SystemResourceInfo> callback)
{
    sendRow(system_resource_rows::getSystemResource, std::move(callback));
}

// The row has no command word, only a REST route; a client speaking the command protocol gets this
// value from the getSystemResource record.
void KaironRowClient::getBatteryPercentage(KaironCallback<int> callback)
{
    sendRow(system_resource_rows::getBatteryPercentage, std::move(callback));
}

void KaironRowClient::getBatteryIsCharging(KaironCallback<bool> callback)
{
    sendRow(system_resource_rows::getBatteryIsCharging, std::move(callback));
}

void KaironRowClient::getDcIsConnected(KaironCallback<bool> callback)
{
    sendRow(system_resource_rows::getDcIsConnected, std::move(callback));
}

void KaironRowClient::getPowerStatus(KaironCallback<sr::PowerStatus> callback)
{
    sendRow(system_resource_rows::getPowerStatus, std::move(callback));
}

// The void callback carries no value, only whether the request succeeded.
void KaironRowClient::wakeUp(KaironCallback<void> callback)
{
    sendRow(system_resource_rows::wakeUp, std::move(callback));
}

void KaironRowClient::hibernate(KaironCallback<void> callback)
{
    sendRow(system_resource_rows::hibernate, std::move(callback));
}

void KaironRowClient::getBoardTemperature(KaironCallback<int> callback)
{
    sendRow(system_resource_rows::getBoardTemperature, std::move(callback));
}

void KaironRowClient::getKdkVersion(KaironCallback<objects::KaironKdkVersionInfo> callback)
{
    sendRow(system_resource_rows::getKdkVersion, std::move(callback));
}

void KaironRowClient::getLaserScan(KaironCallback<sr::LaserScan> callback)
{
    sendRow(system_resource_rows::getLaserScan, std::move(callback));
}

void KaironRowClient::getDeviceInfo(KaironCallback<sr::DeviceInfo> callback)
{
    sendRow(system_resource_rows::getDeviceInfo, std::move(callback));
}

void KaironRowClient::getImuThreshTestData(KaironCallback<core::ImuTreshTestData> callback)
{
    sendRow(system_resource_rows::getImuThreshTestData, std::move(callback));
}

void KaironRowClient::getImuRawData(KaironCallback<core::IMURawADCData> callback)
{
    sendRow(system_resource_rows::getImuRawData, std::move(callback));
}

// The mode is the only argument and its own encoding supplies the surrounding object, so no member
// name is given in the row.
void KaironRowClient::restartModule(sr::RestartMode mode, KaironCallback<bool> callback)
{
    sendRow(system_resource_rows::restartModule, std::move(callback), mode);
}

void KaironRowClient::startCalibration(sr::CalibrationType type, KaironCallback<void> callback)
{
    sendRow(system_resource_rows::startCalibration, std::move(callback), type);
}

void KaironRowClient::stopCalibration(KaironCallback<void> callback)
{
    sendRow(system_resource_rows::stopCalibration, std::move(callback));
}

// Both arguments are strings, so swapping them would still compile; their order must follow the
// row's names, "param" and then "value".
void KaironRowClient::setSystemParameter(const std::string& param, const std::string& value,
                                         KaironCallback<bool> callback)
{
    sendRow(system_resource_rows::setSystemParameter, std::move(callback), param, value);
}

// On REST this shares its path with setSystemParameter, and the HTTP method alone separates
// reading from writing.
void KaironRowClient::getSystemParameter(const std::string& param, KaironCallback<std::string> callback)
{
    sendRow(system_resource_rows::getSystemParameter, std::move(callback), param);
}

void KaironRowClient::getRobotHealth(KaironCallback<sr::BaseHealthInfo> callback)
{
    sendRow(system_resource_rows::getRobotHealth, std::move(callback));
}

// The code is sent as a bare number: 12 travels as 12, not inside an object.
void KaironRowClient::clearRobotHealth(int errorCode, KaironCallback<void> callback)
{
    sendRow(system_resource_rows::clearRobotHealth, std::move(callback), errorCode);
}

// The mode fills "networkmode" and the map fills "option", by position.
void KaironRowClient::configNetwork(sr::NetworkMode mode, const StringMap& options, KaironCallback<bool> callback)
{
    sendRow(system_resource_rows::configNetwork, std::move(callback), mode, options);
}

void KaironRowClient::getNetworkStatus(KaironCallback<sr::NetworkStatus> callback)
{
    sendRow(system_resource_rows::getNetworkStatus, std::move(callback));
}

// The callback receives the token that later refresh and stop calls must pass back.
void KaironRowClient::startHeartbeat(int timeout, KaironCallback<uint32_t> callback)
{
    sendRow(system_resource_rows::startHeartbeat, std::move(callback), timeout);
}

void KaironRowClient::refreshHeartbeat(uint32_t token, KaironCallback<void> callback)
{
    sendRow(system_resource_rows::refreshHeartbeat, std::move(callback), token);
}

void KaironRowClient::stopHeartbeat(uint32_t token, KaironCallback<void> callback)
{
    sendRow(system_resource_rows::stopHeartbeat, std::move(callback), token);
}

// Shares the heartbeat's command word but needs no token, and hands over the reply as raw JSON.
void KaironRowClient::syncTime(KaironCallback<Json::Value> callback)
{
    sendRow(system_resource_rows::syncTime, std::move(callback));
}

// The configuration arrives as text in one string, and the REST route is marked as a large
// transfer.
void KaironRowClient::getBinaryConfig(KaironCallback<std::string> callback)
{
    sendRow(system_resource_rows::getBinaryConfig, std::move(callback));
}

void KaironRowClient::getRobotConfig(KaironCallback<std::string> callback)
{
    sendRow(system_resource_rows::getRobotConfig, std::move(callback));
}

// The document goes under "config_to_update", while updateRobotConfig uses "custom_config"; the
// two names are not interchangeable.
void KaironRowClient::updateBinaryConfig(const Json::Value& config, KaironCallback<bool> callback)
{
    sendRow(system_resource_rows::updateBinaryConfig, std::move(callback), config);
}

void KaironRowClient::updateRobotConfig(const Json::Value& config, KaironCallback<bool> callback)
{
    sendRow(system_resource_rows::updateRobotConfig, std::move(callback), config);
}

// The configuration itself is the whole argument, with no member name around it.
void KaironRowClient::setPrivateConfig(const sr::KaironPrivateConfig& config, KaironCallback<bool> callback)
{
    sendRow(system_resource_rows::setPrivateConfig, std::move(callback), config);
}

// Sends just the type and gets back a configuration of the kind that setPrivateConfig takes.
void KaironRowClient::getPrivateConfig(sr::PrivateConfigType type, KaironCallback<sr::KaironPrivateConfig> callback)
{
    sendRow(system_resource_rows::getPrivateConfig, std::move(callback), type);
}

void KaironRowClient::getRobotFeaturesInfo(KaironCallback<std::string> callback)
{
    sendRow(system_resource_rows::getRobotFeaturesInfo, std::move(callback));
}

void KaironRowClient::sendInternalEvent(const features::InternalEventMessage& event, KaironCallback<void> callback)
{
    sendRow(system_resource_rows::sendInternalEvent, std::move(callback), event);
}

void KaironRowClient::getOperationAuditLogs(KaironCallback<std::vector<sr::OperationAuditLog>> callback)
{
    sendRow(system_resource_rows::getOperationAuditLogs, std::move(callback));
}

// The request object forms the whole argument, and the answer is decoded into the separate
// response type.
void KaironRowClient::sendAndRecvUserDefinedCbusMessage(const RequestUserDefinedObject& request,
                                                        KaironCallback<ResponseUserDefinedObject> callback)
{
    sendRow(system_resource_rows::sendAndRecvUserDefinedCbusMessage, std::move(callback), request);
}

void KaironRowClient::voiceRespond(KaironCallback<void> callback)
{
    sendRow(system_resource_rows::voiceRespond, std::move(callback));
}

} // namespace vemo::robot_platforms::detail
