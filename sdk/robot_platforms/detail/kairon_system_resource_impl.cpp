/*
 * Turns each robot operation into one call: boost::bind fixes the client method and its arguments,
 * `_1` stays open for the completion, and invoke() waits for the outcome and hands it back as a
 * plain return value. The battery, DC and board temperature getters all read one field of the same
 * summary request, which is also the fallback for the power status. Robot time does not go through
 * invoke(); it comes from clock_, which shares client_ and time_ with this class. Depth-camera
 * frames pass through depthScans_ first, which decides whether there is anything to publish.
 */
#include "robot_platforms/detail/kairon_system_resource_impl.h"

#include "features/location_provider/map_json.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/detail/objects/system_resource_info.h"
#include "robot_platforms/objects/request_user_defined_object.h"
#include "robot_platforms/objects/response_user_defined_object.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/file_helpers.h"
#include "context/steady_time_provider.h"

#include <boost/bind/bind.hpp>

#include <utility>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;
namespace sr = features::system_resource;

namespace {

// A provider from the settings wins, and a null one is replaced here, so later code uses time_
// without checking it.
boost::shared_ptr<system::util::ITimeProvider> localClock(boost::shared_ptr<system::util::ITimeProvider> given)
{
    // Never started, so it counts from the steady clock's own origin.
    return given ? std::move(given) : system::util::SteadyTimeProvider::create();
}

} // namespace

// Members are initialized in the order the header declares them, not the order written here.
// clock_ is built from client_, time_ and settings_, so it has to stay declared after all three.
// It takes the member client_ because the parameter of almost the same name has already been moved
// from.
KaironSystemResourceImpl::KaironSystemResourceImpl(boost::shared_ptr<KaironAsyncClient> client,
                                                   KaironSystemResourceSettings settings)
    : client_(std::move(client)),
      settings_(std::move(settings)),
      time_(localClock(settings_.timeProvider)),
      clock_(client_, time_, settings_.clock)
{
}

KaironSystemResourceImpl::~KaironSystemResourceImpl()
{
    // The platform may have called stop() before, so clock_.stop() can be reached a second time
    // here.
    stopClockSync();
}

bool KaironSystemResourceImpl::start()
{
    // This is the clock's own wakeUp, not the robot command of the same name below. The result is
    // a constant, so it does not tell whether an offset was obtained; isRobotTimeValid() does.
    clock_.wakeUp();
    return true;
}

bool KaironSystemResourceImpl::stop()
{
    stopClockSync();
    return true;
}

// Nothing is cached: each call is a full round trip that fetches the whole summary, of which most
// callers keep one field. Reading the percentage and then the charging flag therefore costs two
// requests, and the two values may belong to different moments.
objects::SystemResourceInfo KaironSystemResourceImpl::requestSystemResource()
{
    return invoke<objects::SystemResourceInfo>(boost::bind(&KaironAsyncClient::getSystemResource, client_, _1));
}

int32_t KaironSystemResourceImpl::getBatteryPercentage()
{
    return requestSystemResource().battery_percentage;
}

bool KaironSystemResourceImpl::getBatteryIsCharging()
{
    return requestSystemResource().is_charging;
}

bool KaironSystemResourceImpl::getDcIsConnected()
{
    return requestSystemResource().dcin_connected;
}

// Only an unsupported command leads to the fallback; a time-out or any other error leaves through
// the exception. Both requests get the full callTimeout, so with the default of 30000 ms a caller
// can wait close to 60 s in the worst case.
sr::PowerStatus KaironSystemResourceImpl::getPowerStatus()
{
    try {
        return invoke<sr::PowerStatus>(boost::bind(&KaironAsyncClient::getPowerStatus, client_, _1));
    } catch (const UnsupportedCommandException&) {
    }
    // The summary's on-dock flag is not the docking status the robot reports.
    const objects::SystemResourceInfo summary = requestSystemResource();
    // Just the fields that the summary can answer are filled in; the others keep what default
    // construction gives them.
    sr::PowerStatus status;
    status.isDCConnected = summary.dcin_connected;
    status.isCharging = summary.is_charging;
    status.batteryPercentage = summary.battery_percentage;
    return status;
}

void KaironSystemResourceImpl::wakeUp()
{
    invoke<void>(boost::bind(&KaironAsyncClient::wakeUp, client_, _1));
}

void KaironSystemResourceImpl::hibernate()
{
    invoke<void>(boost::bind(&KaironAsyncClient::hibernate, client_, _1));
}

int32_t KaironSystemResourceImpl::getBoardTemperature()
{
    return requestSystemResource().board_temperature;
}

std::string KaironSystemResourceImpl::getKdkVersion()
{
    return invoke<objects::KaironKdkVersionInfo>(boost::bind(&KaironAsyncClient::getKdkVersion, client_, _1))
        .kdk_version;
}

sr::LaserScan KaironSystemResourceImpl::getLaserScan()
{
    return invoke<sr::LaserScan>(boost::bind(&KaironAsyncClient::getLaserScan, client_, _1));
}

bool KaironSystemResourceImpl::restartModule(sr::RestartMode mode)
{
    // The bool is the robot's answer, while a failed request throws. A caller has to handle both
    // false and an exception, here and in the other operations that return bool.
    return invoke<bool>(boost::bind(&KaironAsyncClient::restartModule, client_, mode, _1));
}

bool KaironSystemResourceImpl::setSystemParameter(const std::string& param, const std::string& value)
{
    // boost::bind stores copies of param and value, so the bound request does not refer to the
    // caller's strings.
    return invoke<bool>(boost::bind(&KaironAsyncClient::setSystemParameter, client_, param, value, _1));
}

std::string KaironSystemResourceImpl::getSystemParameter(const std::string& param)
{
    return invoke<std::string>(boost::bind(&KaironAsyncClient::getSystemParameter, client_, param, _1));
}

bool KaironSystemResourceImpl::shutdownNavcore(const core::NavcoreShutdownParam& param)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::shutdownNavcore, client_, param, _1));
}

core::ImuTreshTestData KaironSystemResourceImpl::getImuThreshTestData()
{
    return invoke<core::ImuTreshTestData>(boost::bind(&KaironAsyncClient::getImuThreshTestData, client_, _1));
}

core::IMURawADCData KaironSystemResourceImpl::getImuRawData()
{
    return invoke<core::IMURawADCData>(boost::bind(&KaironAsyncClient::getImuRawData, client_, _1));
}

sr::DeviceInfo KaironSystemResourceImpl::getDeviceInfo()
{
    return invoke<sr::DeviceInfo>(boost::bind(&KaironAsyncClient::getDeviceInfo, client_, _1));
}

void KaironSystemResourceImpl::startCalibration(sr::CalibrationType type)
{
    invoke<void>(boost::bind(&KaironAsyncClient::startCalibration, client_, type, _1));
}

sr::BaseHealthInfo KaironSystemResourceImpl::getRobotHealth()
{
    return invoke<sr::BaseHealthInfo>(boost::bind(&KaironAsyncClient::getRobotHealth, client_, _1));
}

void KaironSystemResourceImpl::clearRobotHealth(int32_t errorId)
{
    invoke<void>(boost::bind(&KaironAsyncClient::clearRobotHealth, client_, errorId, _1));
}

bool KaironSystemResourceImpl::configNetwork(sr::NetworkMode mode, const std::map<std::string, std::string>& options)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::configNetwork, client_, mode, options, _1));
}

sr::NetworkStatus KaironSystemResourceImpl::getNetworkStatus()
{
    return invoke<sr::NetworkStatus>(boost::bind(&KaironAsyncClient::getNetworkStatus, client_, _1));
}

uint32_t KaironSystemResourceImpl::startHeartbeat(int32_t timeout)
{
    // The token is not remembered here. The caller must keep it for refreshHeartbeat and
    // stopHeartbeat, and neither stop() nor the destructor ends a heartbeat on its behalf.
    return invoke<uint32_t>(boost::bind(&KaironAsyncClient::startHeartbeat, client_, timeout, _1));
}

void KaironSystemResourceImpl::refreshHeartbeat(uint32_t token)
{
    invoke<void>(boost::bind(&KaironAsyncClient::refreshHeartbeat, client_, token, _1));
}

void KaironSystemResourceImpl::stopHeartbeat(uint32_t token)
{
    invoke<void>(boost::bind(&KaironAsyncClient::stopHeartbeat, client_, token, _1));
}

std::string KaironSystemResourceImpl::getBinaryConfig()
{
    return invoke<std::string>(boost::bind(&KaironAsyncClient::getBinaryConfig, client_, _1));
}

std::string KaironSystemResourceImpl::getRobotConfig()
{
    return invoke<std::string>(boost::bind(&KaironAsyncClient::getRobotConfig, client_, _1));
}

bool KaironSystemResourceImpl::updateBinaryConfig(const Json::Value& config)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::updateBinaryConfig, client_, config, _1));
}

bool KaironSystemResourceImpl::updateRobotConfig(const Json::Value& config)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::updateRobotConfig, client_, config, _1));
}

bool KaironSystemResourceImpl::updateCustomizedConfig(const std::string& path)
{
    // The upload does not go through invoke(), so callTimeout does not apply to it. A false from
    // the upload and an exception such as an unreadable file look the same to the caller.
    try {
        return uploadCustomizedConfig(client_->getHost(), settings_.configServicePort, path);
    } catch (const std::exception&) {
        return false;
    }
}

void KaironSystemResourceImpl::startFwUpgrade(const std::vector<uint8_t>& image)
{
    // Checked before the request is bound, so an empty image never reaches the client.
    if (image.empty())
        throw InvalidArgumentsException("firmware image: empty");
    invoke<void>(boost::bind(&KaironAsyncClient::startFwUpgrade, client_, image, _1));
}

void KaironSystemResourceImpl::startFwUpgradeFromFile(const std::string& path)
{
    // Missing, unreadable and short files all read as no bytes.
    const std::vector<uint8_t> image = system::util::readFileBytes(path);
    // startFwUpgrade would reject an empty image too, but checking here gives a message that
    // points to the file, and it also holds when a derived class replaces startFwUpgrade.
    if (image.empty())
        throw InvalidArgumentsException("firmware image: the file is missing, empty or not read whole");
    startFwUpgrade(image);
}

void KaironSystemResourceImpl::publishSensorData(const std::string& topic, const std::string& dataType,
                                                 const Json::Value& data)
{
    invoke<void>(boost::bind(&KaironAsyncClient::publishSensorData, client_, topic, dataType, data, _1));
}

void KaironSystemResourceImpl::publishObstacleMap(const features::location_provider::Map& map)
{
    // The map is converted to a bitmap map before it becomes JSON. Topic and data type describe
    // that payload, so the three have to change together. The call is virtual, so an override of
    // publishSensorData sees obstacle maps and depth scans as well.
    publishSensorData("sensors/obstacle_map", "vemo.message.obstacle_map",
                      core::toJson(features::location_provider::BitmapMap(map)));
}

void KaironSystemResourceImpl::publishDepthCameraScan(int32_t sensorId,
                                                      const message::depth_camera::DepthCameraFrame& frame,
                                                      boost::optional<DepthCameraSettings> settings)
{
    // Without usable settings the frame is dropped quietly; the caller gets no sign of it, since
    // this method returns nothing.
    if (!depthScans_.loadSettings(*this, settings))
        return;
    // Read after the settings step, so time spent there is already counted. The value comes from
    // time_, not from the robot's clock, and is only meaningful against earlier readings of the
    // same provider.
    const auto nowMs = static_cast<uint64_t>(time_->elapsedMilliseconds());
    // An empty optional means that this frame yields no message, and then no request is made.
    const boost::optional<SensorDataMessage> message = depthScans_.scanMessage(sensorId, frame, nowMs);
    if (message)
        publishSensorData(message->topic, message->dataType, message->data);
}

void KaironSystemResourceImpl::sendInternalEvent(const features::InternalEventMessage& event)
{
    invoke<void>(boost::bind(&KaironAsyncClient::sendInternalEvent, client_, event, _1));
}

std::vector<sr::OperationAuditLog> KaironSystemResourceImpl::getOperationAuditLogs()
{
    return invoke<std::vector<sr::OperationAuditLog>>(
        boost::bind(&KaironAsyncClient::getOperationAuditLogs, client_, _1));
}

int32_t KaironSystemResourceImpl::sendAndRecvUserDefinedCbusMessage(const uint8_t* payload, std::size_t payloadSize,
                                                                   std::vector<uint8_t>& responsePayload)
{
    if (payload == nullptr)
        throw InvalidArgumentsException("payload: null pointer");
    if (payloadSize == 0)
        throw InvalidArgumentsException("payloadsize: wrong size");
    // The argument checks come first, so a rejected call leaves the caller's vector untouched;
    // from here on a failure leaves it empty. `payload` must not point into `responsePayload`,
    // because its elements are gone before the copy below reads them.
    responsePayload.clear();
    robot_platforms::objects::RequestUserDefinedObject request;
    request.payload.assign(payload, payload + payloadSize);
    robot_platforms::objects::ResponseUserDefinedObject response =
        invoke<robot_platforms::objects::ResponseUserDefinedObject>(
            boost::bind(&KaironAsyncClient::sendAndRecvUserDefinedCbusMessage, client_, request, _1));
    // An empty answer counts as a failure whatever response.result holds, so that code is lost to
    // the caller in this case.
    if (response.payload.empty())
        throw OperationFailException("empty response payload");
    // Moving the payload out leaves response.result intact for the return below.
    responsePayload = std::move(response.payload);
    return response.result;
}

std::vector<uint8_t> KaironSystemResourceImpl::getCameraImage(core::CameraType type)
{
    return invoke<std::vector<uint8_t>>(boost::bind(&KaironAsyncClient::getCameraImage, client_, type, _1));
}

float KaironSystemResourceImpl::getDynamicObstacleDistance()
{
    return invoke<float>(boost::bind(&KaironAsyncClient::getDynamicObstacleDistance, client_, _1));
}

core::LidarAutoTweakRequestResult KaironSystemResourceImpl::beginLidarAutoTweak()
{
    // No tweak state is kept in this class: begin, status, accept, reset and cancel are
    // independent requests, and their order is up to the caller.
    return invoke<core::LidarAutoTweakRequestResult>(
        boost::bind(&KaironAsyncClient::beginLidarAutoTweak, client_, _1));
}

core::LidarAutoTweakStatus KaironSystemResourceImpl::getLidarAutoTweakStatus()
{
    return invoke<core::LidarAutoTweakStatus>(boost::bind(&KaironAsyncClient::getLidarAutoTweakStatus, client_, _1));
}

bool KaironSystemResourceImpl::acceptLidarTweakResult()
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::acceptLidarTweakResult, client_, _1));
}

void KaironSystemResourceImpl::resetLidarTweakResult()
{
    invoke<void>(boost::bind(&KaironAsyncClient::resetLidarTweakResult, client_, _1));
}

void KaironSystemResourceImpl::cancelLidarTweak()
{
    invoke<void>(boost::bind(&KaironAsyncClient::cancelLidarTweak, client_, _1));
}

std::vector<core::SensorMaskEntry> KaironSystemResourceImpl::getDisabledSensorsMaskData()
{
    return invoke<std::vector<core::SensorMaskEntry>>(
        boost::bind(&KaironAsyncClient::getDisabledSensorsMaskData, client_, _1));
}

bool KaironSystemResourceImpl::setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::setSensorsMaskCtrlData, client_, data, _1));
}

std::vector<core::SensorBriefInfo> KaironSystemResourceImpl::getSensorsBriefInfo()
{
    return invoke<std::vector<core::SensorBriefInfo>>(
        boost::bind(&KaironAsyncClient::getSensorsBriefInfo, client_, _1));
}

int64_t KaironSystemResourceImpl::getRobotTime()
{
    return clock_.robotTime();
}

int64_t KaironSystemResourceImpl::toRobotTime(int64_t localTime)
{
    // `localTime` has to be read from the same clock as time_. With the default provider that is
    // the steady clock, so a calendar time would give a meaningless result.
    return clock_.toRobotTime(localTime);
}

bool KaironSystemResourceImpl::isRobotTimeValid() const
{
    // The offset outlives stopClockSync(), so true does not mean that the robot is still connected
    // or that the offset is still being refreshed.
    return clock_.offsetValid();
}

void KaironSystemResourceImpl::stopClockSync()
{
    // Ends the clock's work only; client_ is left alone, so robot operations can still be sent
    // afterwards.
    clock_.stop();
}

} // namespace vemo::robot_platforms::detail
