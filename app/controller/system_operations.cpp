/*
 * Forwards system-level operations, such as calibration, lidar tweaking, parameters and
 * configuration, to the asynchronous client through the request sender. The type given to call
 * decides what the future carries: a plain value, or for operations without one a DoneRecord that
 * describes how the request ended. The calls return their future without waiting for the robot,
 * except getStatistics, which blocks for its reply and returns a number.
 */
#include "controller/system_operations.h"

#include "core/sensor_mask.h"
#include "features/statistics_provider/statistics_option.h"
#include "host_api/controller/ready_within.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using Client = robot_platforms::detail::KaironAsyncClient;
using DoneRecord = pilot_deck::RobotAsyncRequestPromiseResult<void>;
namespace system_resource = features::system_resource;

} // namespace

SystemOperations::Future<std::vector<uint8_t>> SystemOperations::getCameraImage(core::CameraType camera)
{
    return requests_.call<std::vector<uint8_t>>(&Client::getCameraImage, camera);
}

SystemOperations::RequestFuture<void> SystemOperations::startCalibration(system_resource::CalibrationType type)
{
    return requests_.call<DoneRecord>(&Client::startCalibration, type);
}

// Both arguments are strings, so swapping name and value compiles unnoticed. The name is not
// checked here.
SystemOperations::Future<bool> SystemOperations::setSystemParameter(const std::string& param, const std::string& value)
{
    return requests_.call<bool>(&Client::setSystemParameter, param, value);
}

SystemOperations::Future<std::string> SystemOperations::getSystemParameter(const std::string& param)
{
    return requests_.call<std::string>(&Client::getSystemParameter, param);
}

// The future answers the request to begin; the state of the tweak has its own type and is read
// through getLidarAutoTweakStatus.
SystemOperations::Future<core::LidarAutoTweakRequestResult> SystemOperations::beginLidarAutoTweak()
{
    return requests_.call<core::LidarAutoTweakRequestResult>(&Client::beginLidarAutoTweak);
}

SystemOperations::Future<core::LidarAutoTweakStatus> SystemOperations::getLidarAutoTweakStatus()
{
    return requests_.call<core::LidarAutoTweakStatus>(&Client::getLidarAutoTweakStatus);
}

// Accepting answers with a bool, whereas resetting and cancelling answer with a DoneRecord, so
// callers cannot check the three in the same way.
SystemOperations::Future<bool> SystemOperations::acceptLidarTweakResult()
{
    return requests_.call<bool>(&Client::acceptLidarTweakResult);
}

SystemOperations::RequestFuture<void> SystemOperations::resetLidarTweakResult()
{
    return requests_.call<DoneRecord>(&Client::resetLidarTweakResult);
}

SystemOperations::RequestFuture<void> SystemOperations::cancelLidarTweak()
{
    return requests_.call<DoneRecord>(&Client::cancelLidarTweak);
}

SystemOperations::RequestFuture<void> SystemOperations::lidarExtrinsicCalibrationStart()
{
    return requests_.call<DoneRecord>(&Client::lidarExtrinsicCalibrationStart);
}

SystemOperations::Future<system_resource::LidarExtrinsicCalibrationData>
SystemOperations::lidarExtrinsicCalibrationDone()
{
    return requests_.call<system_resource::LidarExtrinsicCalibrationData>(&Client::lidarExtrinsicCalibrationDone);
}

// Takes a JSON document, although the status request for the same configuration yields text. The
// document is sent without validation.
SystemOperations::Future<bool> SystemOperations::updateRobotConfig(const Json::Value& config)
{
    return requests_.call<bool>(&Client::updateRobotConfig, config);
}

SystemOperations::Future<bool> SystemOperations::setPrivateConfig(const system_resource::KaironPrivateConfig& config)
{
    return requests_.call<bool>(&Client::setPrivateConfig, config);
}

// Reading names the kind of configuration wanted, while setPrivateConfig sends only the object, so
// its kind has to be evident from the object itself.
SystemOperations::Future<system_resource::KaironPrivateConfig> SystemOperations::getPrivateConfig(
    system_resource::PrivateConfigType type)
{
    return requests_.call<system_resource::KaironPrivateConfig>(&Client::getPrivateConfig, type);
}

SystemOperations::Future<bool> SystemOperations::setSensorsMaskCtrlData(
    const std::vector<core::SensorMaskCtrlData>& data)
{
    return requests_.call<bool>(&Client::setSensorsMaskCtrlData, data);
}

SystemOperations::Future<std::vector<system_resource::OperationAuditLog>> SystemOperations::getOperationAuditLogs()
{
    return requests_.call<std::vector<system_resource::OperationAuditLog>>(&Client::getOperationAuditLogs);
}

// Blocks the caller for up to requestWait_. A result of 0.0 is ambiguous: it can be a real zero, a
// JSON null, or a request that gave no valid future.
double SystemOperations::getStatistics()
{
    const auto statistics =
        requests_.call<Json::Value>(&Client::getStatistics, features::statistics_provider::StatisticsOption(1));
    // An invalid future has no reply to wait for, so this test must come before the wait.
    if (!statistics.valid())
        return 0.0;
    // Only the waiting ends here; the request itself is not cancelled, and a later reply goes
    // unread.
    if (!readyWithin(statistics, requestWait_))
        throw ConnectionTimeOutException("connection timeout");
    // A stored error is thrown by get(), and asDouble throws for JSON that has no numeric form,
    // such as an object or an array.
    return statistics.get().asDouble();
}

} // namespace vemo::robot_platforms::kairon::ctrl
