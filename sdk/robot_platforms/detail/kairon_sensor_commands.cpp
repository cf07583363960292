#include "robot_platforms/detail/kairon_sensor_commands.h"

#include "core/camera_type.h"
#include "core/navcore_shutdown_param.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/statistics_provider/statistics_option.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_tcp_client_requests.h"
#include "robot_platforms/detail/objects/update_info.h"
#include "robot_platforms/detail/objects/update_progress.h"

namespace vemo::robot_platforms::detail {

namespace rows = sensor_commands;
using features::impact_sensor::ImpactSensorInfo;
using features::impact_sensor::ImpactSensorValue;

void KaironTcpClient::getImpactSensors(KaironCallback<std::vector<ImpactSensorInfo>> callback)
{
    sendRequest(rows::getImpactSensors, noArgs(), std::move(callback));
}

void KaironTcpClient::getImpactSensorValues(KaironCallback<std::map<int32_t, ImpactSensorValue>> callback)
{
    sendRequest(rows::getImpactSensorValues, noArgs(), std::move(callback));
}

void KaironTcpClient::getImpactSensorValuesById(const std::vector<int32_t>& sensors,
                                                KaironCallback<std::vector<ImpactSensorValue>> callback)
{
    sendRequest(rows::getImpactSensorValuesById, argsObject("sensors", sensors), std::move(callback));
}

void KaironTcpClient::getImpactSensorValue(int sensorId, KaironCallback<ImpactSensorValue> callback)
{
    sendRequest(rows::getImpactSensorValue, argsObject("sensorId", sensorId), std::move(callback));
}

void KaironTcpClient::getFirmwareInfo(KaironCallback<objects::UpdateInfo> callback)
{
    sendRequest(rows::getFirmwareInfo, noArgs(), std::move(callback));
}

void KaironTcpClient::startFirmwareUpdate(KaironCallback<bool> callback)
{
    sendRequest(rows::startFirmwareUpdate, noArgs(), std::move(callback));
}

void KaironTcpClient::getFirmwareProgress(KaironCallback<objects::UpdateProgress> callback)
{
    sendRequest(rows::getFirmwareProgress, noArgs(), std::move(callback));
}

void KaironTcpClient::sendDiagnosisCommand(const std::string& command, const Json::Value& args,
                                           KaironCallback<Json::Value> callback)
{
    sendRequest(rows::sendDiagnosisCommand, argsObject("command", command, "args", args), std::move(callback));
}

void KaironTcpClient::getStatistics(features::statistics_provider::StatisticsOption option,
                                    KaironCallback<Json::Value> callback)
{
    sendRequest(rows::getStatistics, argsObject("option", option), std::move(callback));
}

void KaironTcpClient::startFwUpgrade(const std::vector<uint8_t>& image, KaironCallback<void> callback)
{
    // The whole image as one blob string; an empty image is "".
    sendRequest(rows::startFwUpgrade, argsObject("binary", image), std::move(callback));
}

void KaironTcpClient::publishSensorData(const std::string& topic, const std::string& datatype,
                                        const Json::Value& data, KaironCallback<void> callback)
{
    sendRequest(rows::publishSensorData, argsObject("topic", topic, "datatype", datatype, "data", data),
                std::move(callback));
}

void KaironTcpClient::getDisabledSensorsMaskData(KaironCallback<std::vector<core::SensorMaskEntry>> callback)
{
    sendRequest(rows::getDisabledSensorsMaskData, noArgs(), std::move(callback));
}

void KaironTcpClient::setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& maskCtrlData,
                                             KaironCallback<bool> callback)
{
    sendRequest(rows::setSensorsMaskCtrlData, argsObject("mask_ctrl_data", maskCtrlData), std::move(callback));
}

void KaironTcpClient::getSensorsBriefInfo(KaironCallback<std::vector<core::DisabledSensorMaskData>> callback)
{
    sendRequest(rows::getSensorsBriefInfo, noArgs(), std::move(callback));
}

void KaironTcpClient::shutdownNavcore(const core::NavcoreShutdownParam& param, KaironCallback<bool> callback)
{
    sendRequest(rows::shutdownNavcore, argsObject("navcore_shutdown_param", param), std::move(callback));
}

void KaironTcpClient::sendCustomerLogCommand(const std::string& command, const Json::Value& args,
                                             KaironCallback<Json::Value> callback)
{
    sendRequest(rows::sendCustomerLogCommand, argsObject("command", command, "args", args), std::move(callback));
}

void KaironTcpClient::getCameraImage(core::CameraType cameraType, KaironCallback<std::vector<uint8_t>> callback)
{
    sendRequest(rows::getCameraImage, argsObject("camera_type", cameraType), std::move(callback));
}

void KaironTcpClient::getDynamicObstacleDistance(KaironCallback<float> callback)
{
    sendRequest(rows::getDynamicObstacleDistance, noArgs(), std::move(callback));
}

} // namespace vemo::robot_platforms::detail
