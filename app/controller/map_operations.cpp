/*
 * Turns map and localisation operations into client requests through a shared sender and hands
 * back their futures. Most methods forward their arguments and keep nothing. Two reach back into
 * the controller through the functions given at construction: a UWB map update changes the polling
 * switch, and a clearing passes its answer to a handler.
 */
#include "controller/map_operations.h"

#include "features/location_provider/map_kind.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using Client = robot_platforms::detail::KaironAsyncClient;
using FlagRecord = pilot_deck::RobotAsyncRequestPromiseResult<bool>;

} // namespace

// The sender is kept by reference, so it must outlive this object. Both functions are moved in and
// stay fixed afterwards; they must not be empty if the operations that use them are called.
MapOperations::MapOperations(const RobotRequestSender& requests, std::function<void(bool)> setUwbMapPolling,
                             std::function<void(const bool&)> mapCleared)
    : requests_(requests), setUwbMapPolling_(std::move(setUwbMapPolling)), mapCleared_(std::move(mapCleared))
{
}

MapOperations::RequestFuture<bool> MapOperations::setMapUpdate(bool enable, MapKind kind)
{
    // Other kinds leave the switch as it is. The robot's answer does not change it back, so
    // polling follows the last value asked for, not the last one accepted.
    if (kind == MapKind::Uwb)
        setUwbMapPolling_(enable);
    return requests_.call<FlagRecord>(&Client::setMapUpdate, enable, kind);
}

MapOperations::RequestFuture<bool> MapOperations::setMapLocalization(bool enable)
{
    return requests_.call<FlagRecord>(&Client::setMapLocalization, enable);
}

MapOperations::RequestFuture<bool> MapOperations::clearMap(MapKind kind)
{
    // This uses send instead of call because the answer has to reach mapCleared_ as well as the
    // future. FlagRecord is the future's type, and bool is what the client's callback delivers.
    return requests_.send<FlagRecord, bool>(
        [&](Client& client, robot_platforms::detail::KaironCallback<bool> done) {
            client.clearMap(kind, std::move(done));
        },
        mapCleared_);
}

MapOperations::Future<MapOperations::RectangleF> MapOperations::getKnownArea(MapType type, MapKind kind)
{
    return requests_.call<RectangleF>(&Client::getKnownArea, type, kind);
}

MapOperations::Future<std::vector<MapOperations::MapKind>> MapOperations::getMapKinds()
{
    return requests_.call<std::vector<MapKind>>(&Client::getMapKinds);
}

MapOperations::RequestFuture<bool> MapOperations::setPose(const Pose& pose)
{
    return requests_.call<FlagRecord>(&Client::setPose, pose);
}

MapOperations::RequestFuture<bool> MapOperations::setMapAndPose(const Pose& pose, const Map& map)
{
    // Pose and map travel in one request, so the caller needs no setPose after the upload.
    return requests_.call<FlagRecord>(&Client::setMapAndPose, pose, map, MapType::Bitmap, MapKind::Explorer, false);
}

MapOperations::RequestFuture<bool> MapOperations::setMapData(const Map& map, MapType type, MapKind kind, bool partially)
{
    return requests_.call<FlagRecord>(&Client::setMapData, map, type, kind, partially);
}

MapOperations::RequestFuture<bool> MapOperations::setHomePose(const Pose& pose)
{
    return requests_.call<FlagRecord>(&Client::setHomePose, pose);
}

MapOperations::RequestFuture<bool> MapOperations::setHomeDocks(const std::vector<PoseEntry>& docks)
{
    return requests_.call<FlagRecord>(&Client::setHomeDocks, docks);
}

MapOperations::Future<boost::optional<core::VisualTagPose>> MapOperations::getTagPose()
{
    return requests_.call<boost::optional<core::VisualTagPose>>(&Client::getTagPose);
}

} // namespace vemo::robot_platforms::kairon::ctrl
