// Placeholders until this command group is built: each operation refuses with
// std::logic_error before anything is sent.
#include "robot_platforms/detail/kairon_tcp_client.h"

namespace vemo::robot_platforms::detail {

void KaironTcpClient::getImpactSensors(KaironCallback<std::vector<features::impact_sensor::ImpactSensorInfo>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImpactSensorValues(KaironCallback<std::map<int32_t,
                                            features::impact_sensor::ImpactSensorValue>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImpactSensorValuesById(const std::vector<int32_t>&,
                                                KaironCallback<std::vector<features::impact_sensor::ImpactSensorValue>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getImpactSensorValue(int, KaironCallback<features::impact_sensor::ImpactSensorValue>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getFirmwareInfo(KaironCallback<objects::UpdateInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startFirmwareUpdate(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getFirmwareProgress(KaironCallback<objects::UpdateProgress>)
{ refuseUnwired(__func__); }
void KaironTcpClient::sendDiagnosisCommand(const std::string&, const Json::Value&, KaironCallback<Json::Value>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getStatistics(features::statistics_provider::StatisticsOption, KaironCallback<Json::Value>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startFwUpgrade(const std::vector<uint8_t>&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::publishSensorData(const std::string&, const std::string&, const Json::Value&,
                                        KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDisabledSensorsMaskData(KaironCallback<std::vector<core::SensorMaskEntry>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSensorsBriefInfo(KaironCallback<std::vector<core::DisabledSensorMaskData>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::shutdownNavcore(const core::NavcoreShutdownParam&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::sendCustomerLogCommand(const std::string&, const Json::Value&, KaironCallback<Json::Value>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getCameraImage(core::CameraType, KaironCallback<std::vector<uint8_t>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDynamicObstacleDistance(KaironCallback<float>)
{ refuseUnwired(__func__); }

} // namespace vemo::robot_platforms::detail
