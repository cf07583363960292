/*
 * Turns each device or system operation into one call on the request sender, passing a pointer to
 * the client method of the same name and its arguments. The template argument of call sets what
 * the future carries: a plain value for the reads and the two calls that add a dock, a result
 * record for the others. The object holds nothing but a reference to the sender, which must
 * outlive it.
 */
#include "controller/device_requests.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using Client = robot_platforms::detail::KaironAsyncClient;
using FlagRecord = pilot_deck::RobotAsyncRequestPromiseResult<bool>;
using DoneRecord = pilot_deck::RobotAsyncRequestPromiseResult<void>;
using features::system_resource::DeviceInfo;
using robot_platforms::detail::objects::KaironKdkVersionInfo;

} // namespace

DeviceRequests::Future<KaironKdkVersionInfo> DeviceRequests::getKdkVersion()
{
    return requests_.call<KaironKdkVersionInfo>(&Client::getKdkVersion);
}

DeviceRequests::Future<DeviceInfo> DeviceRequests::getDeviceInfo()
{
    return requests_.call<DeviceInfo>(&Client::getDeviceInfo);
}

// The configuration is handed on as plain text; nothing is parsed here.
DeviceRequests::Future<std::string> DeviceRequests::getBinaryConfig()
{
    return requests_.call<std::string>(&Client::getBinaryConfig);
}

DeviceRequests::Future<std::string> DeviceRequests::getRobotFeaturesInfo()
{
    return requests_.call<std::string>(&Client::getRobotFeaturesInfo);
}

DeviceRequests::RequestFuture<bool> DeviceRequests::setLoopClosure(bool enable)
{
    return requests_.call<FlagRecord>(&Client::setLoopClosure, enable);
}

// Takes metadata alone and gets a dock entry back, whereas addHomeDock sends an entry the caller
// has already filled in.
DeviceRequests::Future<DeviceRequests::PoseEntry> DeviceRequests::registerHomeDock(const Metadata& metadata)
{
    return requests_.call<PoseEntry>(&Client::registerHomeDock, metadata);
}

DeviceRequests::Future<DeviceRequests::PoseEntry> DeviceRequests::addHomeDock(const PoseEntry& dock)
{
    return requests_.call<PoseEntry>(&Client::addHomeDock, dock);
}

DeviceRequests::RequestFuture<bool> DeviceRequests::editHomeDock(const PoseEntry& dock)
{
    return requests_.call<FlagRecord>(&Client::editHomeDock, dock);
}

// Passes on dock.name alone, so the entry's other fields have no effect here; editHomeDock sends
// the whole entry.
DeviceRequests::RequestFuture<bool> DeviceRequests::eraseHomeDock(const PoseEntry& dock)
{
    return requests_.call<FlagRecord>(&Client::eraseHomeDock, dock.name);
}

DeviceRequests::RequestFuture<bool> DeviceRequests::clearHomeDocks()
{
    return requests_.call<FlagRecord>(&Client::clearHomeDocks);
}

DeviceRequests::Future<bool> DeviceRequests::getBatteryIsCharging()
{
    return requests_.call<bool>(&Client::getBatteryIsCharging);
}

DeviceRequests::Future<bool> DeviceRequests::getDcIsConnected()
{
    return requests_.call<bool>(&Client::getDcIsConnected);
}

DeviceRequests::Future<int> DeviceRequests::getBatteryPercentage()
{
    return requests_.call<int>(&Client::getBatteryPercentage);
}

DeviceRequests::RequestFuture<void> DeviceRequests::clearRobotHealth(int errorId)
{
    return requests_.call<DoneRecord>(&Client::clearRobotHealth, errorId);
}

} // namespace vemo::robot_platforms::kairon::ctrl
