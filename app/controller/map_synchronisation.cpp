/*
 * Keeps the controller's maps current from a polling loop that calls poll. An ordinary step
 * requests small windows around the robot through the update table, while a pending full
 * synchronisation fetches the whole known area tile by tile and publishes each tile by signal. The
 * full request is a flag that may also be raised by a deadline, and it stays set until a run
 * completes, so a failed run is tried again. The request window and the learnt grid resolutions
 * are shared state, each behind its own mutex.
 */
#include "controller/map_synchronisation.h"

#include "controller/controller_impl_log.h"
#include "controller/failed_map_tile.h"
#include "host_api/controller/grid_map/rectangle_helpers.h"
#include "controller/map_sync_tiles.h"
#include "controller/ready_while.h"
#include "robot_platforms/sdk_exceptions.h"

#include <algorithm>
#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using std::chrono::milliseconds;
using Item = UpdateInfoItem;

constexpr float areaEpsilon = 1.1920929e-7f;
constexpr float fullSyncBlock = 100.0f;
constexpr milliseconds knownAreaWait{1000};
constexpr milliseconds mapTileWait{30000};

// Index into the grid resolutions; -1 for kinds the synchronisation does not learn.
int resolutionSlot(features::location_provider::MapKind kind)
{
    using features::location_provider::MapKind;
    // Hidden and LocalHidden share slot 2, so the local window is aligned with the resolution
    // learnt from the hidden map.
    switch (kind) {
    case MapKind::Explorer:
        return 0;
    case MapKind::Sweep:
        return 1;
    case MapKind::Hidden:
    case MapKind::LocalHidden:
        return 2;
    default:
        return -1;
    }
}

} // namespace

MapSynchronisation::MapSynchronisation(Robot robot, const UpdateInfoTable& table,
                                       ::vemo::kairon::pilot_deck::NrvnRobotControllerSignalAgent& agent,
                                       boost::shared_ptr<system::util::ITimeProvider> clock)
    : robot_(std::move(robot)), table_(table), signals_(agent), clock_(std::move(clock))
{
}

void MapSynchronisation::requestFullMapSync()
{
    fullMapSyncRequested_ = true;
}

void MapSynchronisation::requestFullMapSyncAfter(std::chrono::nanoseconds delay)
{
    // Zero means that no deadline is set. With the clock at 5 s and a delay of 2 s the sync falls
    // due at 7 s; a later call replaces that deadline.
    fullMapSyncDue_ = clock_->elapsedNanoseconds() + delay.count();
}

bool MapSynchronisation::isFullMapSyncPending() const
{
    return fullMapSyncRequested_ || fullMapSyncDue_ != 0;
}

void MapSynchronisation::setUwbMapPolling(bool enable)
{
    uwbMapPolling_ = enable;
}

core::Vector2f MapSynchronisation::gridResolution(MapKind kind) const
{
    const int slot = resolutionSlot(kind);
    if (slot < 0)
        return core::Vector2f::Zero();
    std::lock_guard<std::mutex> lock(resolutionMutex_);
    return gridResolution_[slot];
}

void MapSynchronisation::setMapRequestWindow(const RectangleF& window)
{
    std::lock_guard<std::mutex> lock(mapWindowMutex_);
    mapRequestWindow_ = window;
}

MapSynchronisation::RectangleF MapSynchronisation::mapRequestWindow() const
{
    std::lock_guard<std::mutex> lock(mapWindowMutex_);
    return mapRequestWindow_;
}

void MapSynchronisation::poll(bool mapDue)
{
    const int64_t syncDue = fullMapSyncDue_;
    if (syncDue != 0 && clock_->elapsedNanoseconds() >= syncDue) {
        // The flag is raised before the deadline is cleared, so the pending sync stays recorded in
        // at least one of them.
        fullMapSyncRequested_ = true;
        fullMapSyncDue_ = 0;
    }
    if (mapDue || fullMapSyncRequested_)
        mapStep();
}

void MapSynchronisation::mapStep()
{
    RectangleF knownArea;
    bool knownAreaRead = false;
    if (fullMapSyncRequested_) {
        runFullMapSync(knownArea, knownAreaRead);
    } else {
        // There is a single request window, so it has to be set just before the request it belongs
        // to; reordering these lines would pair a map with another kind's window.
        computeMapWindow(MapKind::Explorer);
        table_.tryRequest(Item::ExplorerMap);
        computeMapWindow(MapKind::Hidden);
        table_.request(Item::HiddenMap);
    }
    computeMapWindow(MapKind::LocalHidden);
    table_.request(Item::LocalHiddenMap);
    table_.request(Item::VirtualWall);
    table_.request(Item::VirtualTrack);
    table_.request(Item::RectangleAreaMap);
    if (!uwbMapPolling_)
        return;
    // A full sync in this step may already have read the area, which saves a second wait of up to
    // one second.
    if (!knownAreaRead && !getKnownAreaNow(knownArea))
        return;
    setMapRequestWindow(knownArea);
    table_.request(Item::UwbMap);
}

bool MapSynchronisation::runFullMapSync(RectangleF& knownArea, bool& knownAreaRead)
{
    if (!getKnownAreaNow(knownArea))
        return false;
    knownAreaRead = true;
    // Written as a negated comparison so that NaN sizes are rejected along with empty ones. The
    // request flag stays set, so the next poll tries again.
    if (!(knownArea.width > areaEpsilon && knownArea.height > areaEpsilon))
        return false;
    // A kind that reports false ends the run with the flag still set, and the next run starts
    // again from Explorer. When robot_.syncArea is set it takes the place of syncMapArea.
    for (const MapKind kind : {MapKind::Explorer, MapKind::Sweep, MapKind::Hidden})
        if (!(robot_.syncArea ? robot_.syncArea(MapType::Bitmap, knownArea, kind, fullSyncBlock)
                              : syncMapArea(MapType::Bitmap, knownArea, kind, fullSyncBlock)))
            return false;
    table_.tryRequest(Item::MakerMap);
    fullMapSyncRequested_ = false;
    controllerImplLog().info("sync full map update done");
    return true;
}

void MapSynchronisation::computeMapWindow(MapKind kind)
{
    const int slot = resolutionSlot(kind);
    if (slot < 0)
        return;
    const float size = kind == MapKind::LocalHidden ? 60.0f : 16.0f;
    const core::Pose pose = robot_.pose();
    // The square is centred on the robot: at x 10, y 4 and size 16 it starts at 2, -4 and ends at
    // 18, 12 before alignment.
    const RectangleF square(static_cast<float>(pose.x) - size / 2, static_cast<float>(pose.y) - size / 2, size, size);
    const core::Vector2f resolution = gridResolution(kind);
    setMapRequestWindow(::vemo::kairon::pilot_deck::alignRectToGrid(square, resolution.x(), resolution.y()));
}

// Blocks until the answer arrives, the wait runs out or the controller stops. On a false return
// area is left untouched.
bool MapSynchronisation::getKnownAreaNow(RectangleF& area)
{
    const auto known = robot_.knownArea();
    if (!known.valid() || !readyWhile(known, knownAreaWait, robot_.running))
        return false;
    area = known.get();
    return true;
}

bool MapSynchronisation::syncMapArea(MapType type, const RectangleF& area, MapKind kind, float blockSize)
{
    // Sent before the first tile, since a clearing that came later would wipe tiles already
    // published.
    emit signals_.signalClearMap(kind);
    const float block = std::max(blockSize, 16.0f);
    for (const RectangleF& tile : mapSyncTiles(area, block)) {
        if (!robot_.running())
            break;
        if (fetchMapTile(type, tile, kind) || kind != MapKind::Explorer)
            continue;
        // The fill call passes a corner and the full block size, so the tile's real size is kept
        // here. In an area 250 wide with block 100, the last tile is 50 wide but is reported with
        // 100.
        failedTile_ = tile;
        robot_.fillFailedTile ? robot_.fillFailedTile(tile.x, tile.y, block) : fillFailedMapTile(tile.x, tile.y, block);
    }
    return true;
}

bool MapSynchronisation::fetchMapTile(MapType type, const RectangleF& tile, MapKind kind)
{
    try {
        const auto tileMap = robot_.map(type, tile, kind);
        if (!tileMap.valid() || !readyWhile(tileMap, mapTileWait, robot_.running))
            return false;
        const Map map = tileMap.get();
        if (map.isNull())
            return false;
        const int slot = resolutionSlot(kind);
        // LocalHidden must not write the slot it shares with Hidden. The lock ends with this
        // block, before the signal, so a listener called directly can read gridResolution without
        // a deadlock.
        if (slot >= 0 && kind != MapKind::LocalHidden) {
            std::lock_guard<std::mutex> lock(resolutionMutex_);
            gridResolution_[slot] = map.getMapResolution();
        }
        emit signals_.signalMapUpdated(type, kind, map, true);
        return true;
    } catch (const ConnectionLostException&) {
        throw;
    } catch (const ConnectionTimeOutException&) {
        throw;
    } catch (const ConnectionFailException&) {
        throw;
    } catch (const system::detail::ExceptionBase& e) {
        controllerImplLog().error("asyncGetMap Exception: %s, %s.", e.name().c_str(), e.message().c_str());
    } catch (const std::exception& e) {
        controllerImplLog().error("asyncGetMap failed:%s", e.what());
    }
    return false;
}

void MapSynchronisation::fillFailedMapTile(float x, float y, float size)
{
    // The resolution is learnt from explorer tiles that arrived. While it is zero there is no grid
    // to build a placeholder on, so the gap stays.
    const float resolution = gridResolution(MapKind::Explorer).x();
    if (resolution == 0.0f)
        return;
    // Exact float comparison works when the corner comes back unchanged from syncMapArea. For any
    // other corner a full square is assumed.
    const RectangleF tile = failedTile_.x == x && failedTile_.y == y ? failedTile_ : RectangleF(x, y, size, size);
    const Map placeholder = makeFailedMapTile(tile, size, resolution);
    if (!placeholder.isNull())
        emit signals_.signalMapUpdated(MapType::Bitmap, MapKind::Explorer, placeholder, true);
}

} // namespace vemo::robot_platforms::kairon::ctrl
