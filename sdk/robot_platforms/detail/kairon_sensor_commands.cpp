/*
 * Binds the sensor, firmware, statistics and diagnosis operations to their rows. Each body moves
 * its callback into sendRow and passes its arguments on in the row's order, without checking them;
 * bad or empty input is left to what lies behind send. Two helpers build path tails from an
 * operation's arguments. The unit includes kairon_row_client_calls.h because the sendRow template
 * is instantiated here for the result and argument types in use.
 */
#include "robot_platforms/detail/kairon_sensor_commands.h"

#include "core/camera_type.h"
#include "core/navcore_shutdown_param.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/statistics_provider/statistics_option.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"
#include "robot_platforms/detail/objects/update_info.h"
#include "robot_platforms/detail/objects/update_progress.h"
#include "system/util/url_path_segment.h"

namespace vemo::robot_platforms::detail {

namespace sensor_rows = sensor_commands;
using features::impact_sensor::ImpactSensorInfo;
using features::impact_sensor::ImpactSensorValue;

// The unnamed JSON parameter keeps the signature in line with the operation's two arguments,
// though only the command forms the tail. It goes through encodeWordPath because it is the
// caller's free text.
std::string sensor_rows::diagnosisTail(const std::string& command, const Json::Value&)
{
    return system::util::encodeWordPath(command);
}

// Mirrors the three arguments of publishSensorData; datatype and data have no part in the tail, so
// two messages on one topic get the same tail.
std::string sensor_rows::topicTail(const std::string& topic, const std::string&, const Json::Value&)
{
    return system::util::encodeWordPath(topic);
}

void KaironRowClient::getImpactSensors(KaironCallback<std::vector<ImpactSensorInfo>> callback)
{
    sendRow(sensor_rows::getImpactSensors, std::move(callback));
}

void KaironRowClient::getImpactSensorValues(KaironCallback<std::map<int32_t, ImpactSensorValue>> callback)
{
    sendRow(sensor_rows::getImpactSensorValues, std::move(callback));
}

// The list is handed on as it is: an empty list or repeated ids are neither filtered nor answered
// here.
void KaironRowClient::getImpactSensorValuesById(const std::vector<int32_t>& sensors,
                                                KaironCallback<std::vector<ImpactSensorValue>> callback)
{
    sendRow(sensor_rows::getImpactSensorValuesById, std::move(callback), sensors);
}

// The id is converted to the row's own argument type in the call to sendRow; whether such a sensor
// exists is not checked first.
void KaironRowClient::getImpactSensorValue(int sensorId, KaironCallback<ImpactSensorValue> callback)
{
    sendRow(sensor_rows::getImpactSensorValue, std::move(callback), sensorId);
}

void KaironRowClient::getFirmwareInfo(KaironCallback<objects::UpdateInfo> callback)
{
    sendRow(sensor_rows::getFirmwareInfo, std::move(callback));
}

void KaironRowClient::startFirmwareUpdate(KaironCallback<bool> callback)
{
    sendRow(sensor_rows::startFirmwareUpdate, std::move(callback));
}

void KaironRowClient::getFirmwareProgress(KaironCallback<objects::UpdateProgress> callback)
{
    sendRow(sensor_rows::getFirmwareProgress, std::move(callback));
}

void KaironRowClient::sendDiagnosisCommand(const std::string& command, const Json::Value& args,
                                           KaironCallback<Json::Value> callback)
{
    sendRow(sensor_rows::sendDiagnosisCommand, std::move(callback), command, args);
}

void KaironRowClient::getStatistics(features::statistics_provider::StatisticsOption option,
                                    KaironCallback<Json::Value> callback)
{
    sendRow(sensor_rows::getStatistics, std::move(callback), option);
}

// The image is passed by reference into sendRow, so it must stay unchanged until this call
// returns.
void KaironRowClient::startFwUpgrade(const std::vector<uint8_t>& image, KaironCallback<void> callback)
{
    sendRow(sensor_rows::startFwUpgrade, std::move(callback), image);
}

void KaironRowClient::publishSensorData(const std::string& topic, const std::string& datatype, const Json::Value& data,
                                        KaironCallback<void> callback)
{
    sendRow(sensor_rows::publishSensorData, std::move(callback), topic, datatype, data);
}

void KaironRowClient::getDisabledSensorsMaskData(KaironCallback<std::vector<core::SensorMaskEntry>> callback)
{
    sendRow(sensor_rows::getDisabledSensorsMaskData, std::move(callback));
}

void KaironRowClient::setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& maskCtrlData,
                                             KaironCallback<bool> callback)
{
    sendRow(sensor_rows::setSensorsMaskCtrlData, std::move(callback), maskCtrlData);
}

void KaironRowClient::getSensorsBriefInfo(KaironCallback<std::vector<core::SensorBriefInfo>> callback)
{
    sendRow(sensor_rows::getSensorsBriefInfo, std::move(callback));
}

void KaironRowClient::shutdownNavcore(const core::NavcoreShutdownParam& param, KaironCallback<bool> callback)
{
    sendRow(sensor_rows::shutdownNavcore, std::move(callback), param);
}

// Same types as sendDiagnosisCommand; the row is what separates the two.
void KaironRowClient::sendCustomerLogCommand(const std::string& command, const Json::Value& args,
                                             KaironCallback<Json::Value> callback)
{
    sendRow(sensor_rows::sendCustomerLogCommand, std::move(callback), command, args);
}

void KaironRowClient::getCameraImage(core::CameraType cameraType, KaironCallback<std::vector<uint8_t>> callback)
{
    sendRow(sensor_rows::getCameraImage, std::move(callback), cameraType);
}

// An unsupported row also delivers a default float, so the error must be checked before the number
// is taken as a distance.
void KaironRowClient::getDynamicObstacleDistance(KaironCallback<float> callback)
{
    sendRow(sensor_rows::getDynamicObstacleDistance, std::move(callback));
}

} // namespace vemo::robot_platforms::detail
