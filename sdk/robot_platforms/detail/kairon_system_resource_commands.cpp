// Placeholders until this command group is built: each operation refuses with
// std::logic_error before anything is sent.
#include "robot_platforms/detail/kairon_tcp_client.h"

namespace vemo::robot_platforms::detail {

void KaironTcpClient::getSystemResource(KaironCallback<objects::SystemResourceInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getBatteryPercentage(KaironCallback<int>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getBatteryIsCharging(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDcIsConnected(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getPowerStatus(KaironCallback<features::system_resource::PowerStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::wakeUp(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::hibernate(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getBoardTemperature(KaironCallback<int>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getKdkVersion(KaironCallback<objects::KaironKdkVersionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getLaserScan(KaironCallback<features::system_resource::LaserScan>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDeviceInfo(KaironCallback<features::system_resource::DeviceInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImuThreshTestData(KaironCallback<core::ImuTreshTestData>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImuRawData(KaironCallback<core::IMURawADCData>)
{ refuseUnwired(__func__); }
void KaironTcpClient::restartModule(features::system_resource::RestartMode, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startCalibration(features::system_resource::CalibrationType, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::stopCalibration(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setSystemParameter(const std::string&, const std::string&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSystemParameter(const std::string&, KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRobotHealth(KaironCallback<features::system_resource::BaseHealthInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::clearRobotHealth(int, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::configNetwork(features::system_resource::NetworkMode, const StringMap&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getNetworkStatus(KaironCallback<features::system_resource::NetworkStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startHeartbeat(int, KaironCallback<uint32_t>)
{ refuseUnwired(__func__); }
void KaironTcpClient::refreshHeartbeat(uint32_t, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::stopHeartbeat(uint32_t, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::syncTime(KaironCallback<Json::Value>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getBinaryConfig(KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRobotConfig(KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::updateBinaryConfig(const Json::Value&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::updateRobotConfig(const Json::Value&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setPrivateConfig(const features::system_resource::KaironPrivateConfig&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getPrivateConfig(features::system_resource::PrivateConfigType,
                                       KaironCallback<features::system_resource::KaironPrivateConfig>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRobotFeaturesInfo(KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::sendInternalEvent(const features::InternalEventMessage&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getOperationAuditLogs(KaironCallback<std::vector<features::system_resource::OperationAuditLog>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::sendAndRecvUserDefinedCbusMessage(const robot_platforms::objects::RequestUserDefinedObject&,
                                                        KaironCallback<robot_platforms::objects::ResponseUserDefinedObject>)
{ refuseUnwired(__func__); }
void KaironTcpClient::voiceRespond(KaironCallback<void>)
{ refuseUnwired(__func__); }

} // namespace vemo::robot_platforms::detail
