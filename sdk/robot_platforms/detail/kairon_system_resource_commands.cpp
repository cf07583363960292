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
#include "robot_platforms/detail/kairon_tcp_client_requests.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/detail/objects/system_resource_info.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "robot_platforms/objects/request_user_defined_object.h"
#include "robot_platforms/objects/response_user_defined_object.h"

namespace vemo::robot_platforms::detail {

namespace rows = system_resource_commands;
namespace sr = features::system_resource;
using robot_platforms::objects::RequestUserDefinedObject;
using robot_platforms::objects::ResponseUserDefinedObject;

namespace {

constexpr int unsupportedCommandValue = 7;

// No reply could ever complete these, so they complete here, on the caller's
// thread, before returning; no request id is taken.
template <typename T>
void completeUnsupported(rows::KaironNoCommand<T>, const KaironCallback<T>& callback)
{
    callback(boost::system::error_code(unsupportedCommandValue, kairon::kairon_category()), T{});
}

// {"operation": word, ...the other pairs}
template <typename... Pairs>
Json::Value heartbeatArgs(const char* operation, const Pairs&... pairs)
{
    return argsObject("operation", std::string(operation), pairs...);
}

} // namespace

void KaironTcpClient::getSystemResource(KaironCallback<objects::SystemResourceInfo> callback)
{
    sendRequest(rows::getSystemResource, noArgs(), std::move(callback));
}

void KaironTcpClient::getBatteryPercentage(KaironCallback<int> callback)
{
    completeUnsupported(rows::getBatteryPercentage, callback);
}

void KaironTcpClient::getBatteryIsCharging(KaironCallback<bool> callback)
{
    completeUnsupported(rows::getBatteryIsCharging, callback);
}

void KaironTcpClient::getDcIsConnected(KaironCallback<bool> callback)
{
    completeUnsupported(rows::getDcIsConnected, callback);
}

void KaironTcpClient::getPowerStatus(KaironCallback<sr::PowerStatus> callback)
{
    sendRequest(rows::getPowerStatus, noArgs(), std::move(callback));
}

void KaironTcpClient::wakeUp(KaironCallback<void> callback)
{
    sendRequest(rows::wakeUp, noArgs(), std::move(callback));
}

void KaironTcpClient::hibernate(KaironCallback<void> callback)
{
    sendRequest(rows::hibernate, noArgs(), std::move(callback));
}

void KaironTcpClient::getBoardTemperature(KaironCallback<int> callback)
{
    completeUnsupported(rows::getBoardTemperature, callback);
}

void KaironTcpClient::getKdkVersion(KaironCallback<objects::KaironKdkVersionInfo> callback)
{
    sendRequest(rows::getKdkVersion, noArgs(), std::move(callback));
}

void KaironTcpClient::getLaserScan(KaironCallback<sr::LaserScan> callback)
{
    sendRequest(rows::getLaserScan, noArgs(), std::move(callback));
}

void KaironTcpClient::getDeviceInfo(KaironCallback<sr::DeviceInfo> callback)
{
    sendRequest(rows::getDeviceInfo, noArgs(), std::move(callback));
}

void KaironTcpClient::getImuThreshTestData(KaironCallback<core::ImuTreshTestData> callback)
{
    sendRequest(rows::getImuThreshTestData, noArgs(), std::move(callback));
}

void KaironTcpClient::getImuRawData(KaironCallback<core::IMURawADCData> callback)
{
    sendRequest(rows::getImuRawData, noArgs(), std::move(callback));
}

void KaironTcpClient::restartModule(sr::RestartMode mode, KaironCallback<bool> callback)
{
    // The mode's codec is the whole object {"restartMode": n}.
    sendRequest(rows::restartModule, toJsonEntry(mode), std::move(callback));
}

void KaironTcpClient::startCalibration(sr::CalibrationType type, KaironCallback<void> callback)
{
    // {"calibration_type": n}
    sendRequest(rows::startCalibration, toJsonEntry(type), std::move(callback));
}

void KaironTcpClient::stopCalibration(KaironCallback<void> callback)
{
    sendRequest(rows::stopCalibration, noArgs(), std::move(callback));
}

void KaironTcpClient::setSystemParameter(const std::string& param, const std::string& value,
                                         KaironCallback<bool> callback)
{
    sendRequest(rows::setSystemParameter, argsObject("param", param, "value", value), std::move(callback));
}

void KaironTcpClient::getSystemParameter(const std::string& param, KaironCallback<std::string> callback)
{
    sendRequest(rows::getSystemParameter, argsObject("param", param), std::move(callback));
}

void KaironTcpClient::getRobotHealth(KaironCallback<sr::BaseHealthInfo> callback)
{
    sendRequest(rows::getRobotHealth, noArgs(), std::move(callback));
}

void KaironTcpClient::clearRobotHealth(int errorCode, KaironCallback<void> callback)
{
    sendRequest(rows::clearRobotHealth, toJsonEntry(errorCode), std::move(callback));
}

void KaironTcpClient::configNetwork(sr::NetworkMode mode, const StringMap& options, KaironCallback<bool> callback)
{
    sendRequest(rows::configNetwork, argsObject("networkmode", mode, "option", options), std::move(callback));
}

void KaironTcpClient::getNetworkStatus(KaironCallback<sr::NetworkStatus> callback)
{
    sendRequest(rows::getNetworkStatus, noArgs(), std::move(callback));
}

void KaironTcpClient::startHeartbeat(int timeout, KaironCallback<uint32_t> callback)
{
    sendRequest(rows::startHeartbeat, heartbeatArgs("start", "timeout", timeout), std::move(callback));
}

void KaironTcpClient::refreshHeartbeat(uint32_t token, KaironCallback<void> callback)
{
    sendRequest(rows::refreshHeartbeat, heartbeatArgs("refresh", "token", token), std::move(callback));
}

void KaironTcpClient::stopHeartbeat(uint32_t token, KaironCallback<void> callback)
{
    sendRequest(rows::stopHeartbeat, heartbeatArgs("stop", "token", token), std::move(callback));
}

void KaironTcpClient::syncTime(KaironCallback<Json::Value> callback)
{
    sendRequest(rows::syncTime, heartbeatArgs("synctime"), std::move(callback));
}

void KaironTcpClient::getBinaryConfig(KaironCallback<std::string> callback)
{
    sendRequest(rows::getBinaryConfig, noArgs(), std::move(callback));
}

void KaironTcpClient::getRobotConfig(KaironCallback<std::string> callback)
{
    sendRequest(rows::getRobotConfig, noArgs(), std::move(callback));
}

void KaironTcpClient::updateBinaryConfig(const Json::Value& config, KaironCallback<bool> callback)
{
    sendRequest(rows::updateBinaryConfig, argsObject("config_to_update", config), std::move(callback));
}

void KaironTcpClient::updateRobotConfig(const Json::Value& config, KaironCallback<bool> callback)
{
    sendRequest(rows::updateRobotConfig, argsObject("custom_config", config), std::move(callback));
}

void KaironTcpClient::setPrivateConfig(const sr::KaironPrivateConfig& config, KaironCallback<bool> callback)
{
    sendRequest(rows::setPrivateConfig, toJsonEntry(config), std::move(callback));
}

void KaironTcpClient::getPrivateConfig(sr::PrivateConfigType type, KaironCallback<sr::KaironPrivateConfig> callback)
{
    sendRequest(rows::getPrivateConfig, toJsonEntry(type), std::move(callback));
}

void KaironTcpClient::getRobotFeaturesInfo(KaironCallback<std::string> callback)
{
    sendRequest(rows::getRobotFeaturesInfo, noArgs(), std::move(callback));
}

void KaironTcpClient::sendInternalEvent(const features::InternalEventMessage& event, KaironCallback<void> callback)
{
    sendRequest(rows::sendInternalEvent, toJsonEntry(event), std::move(callback));
}

void KaironTcpClient::getOperationAuditLogs(KaironCallback<std::vector<sr::OperationAuditLog>> callback)
{
    sendRequest(rows::getOperationAuditLogs, noArgs(), std::move(callback));
}

void KaironTcpClient::sendAndRecvUserDefinedCbusMessage(const RequestUserDefinedObject& request,
                                                        KaironCallback<ResponseUserDefinedObject> callback)
{
    sendRequest(rows::sendAndRecvUserDefinedCbusMessage, toJsonEntry(request), std::move(callback));
}

void KaironTcpClient::voiceRespond(KaironCallback<void> callback)
{
    sendRequest(rows::voiceRespond, noArgs(), std::move(callback));
}

} // namespace vemo::robot_platforms::detail
