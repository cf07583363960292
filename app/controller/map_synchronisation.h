// The maps of the status thread's map step: the request window around the
// robot that each polled map asks for, the UWB map over the robot's known area,
// and on request the whole known area fetched again in tiles, with a
// placeholder where an explorer tile could not be fetched. The grid resolution
// of each kind is learnt from the tiles.
// Threads: the status thread runs the step and is the only writer of the
// window and the resolutions; the requests and the UWB switch come from any
// thread, the map requests read the window on whichever thread issues them.
#pragma once

#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "controller/update_info_table.h"
#include "core/pose.h"
#include "core/rectangle.h"
#include "core/vector2f.h"
#include "features/location_provider/map.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/map_type.h"
#include "system/util/i_time_provider.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/future.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

namespace vemo::robot_platforms::kairon::ctrl {

class MapSynchronisation {
public:
    using Map = features::location_provider::Map;
    using MapKind = features::location_provider::MapKind;
    using MapType = features::location_provider::MapType;
    using RectangleF = core::RectangleF;

    // What the step asks of its controller, on the status thread.
    struct Robot {
        // The known area of the explorer bitmap.
        std::function<boost::shared_future<RectangleF>()> knownArea;
        std::function<boost::shared_future<Map>(MapType, const RectangleF&, MapKind)> map;
        std::function<core::Pose()> pose;
        // Waits on the robot end once this answers false.
        std::function<bool()> running;
        // The controller's own steps of the full synchronisation, which it may
        // override; empty: those of this class.
        std::function<bool(MapType, const RectangleF&, MapKind, float)> syncArea;
        std::function<void(float, float, float)> fillFailedTile;
    };

    // The step issues the map items of the table; clock: the status clock.
    MapSynchronisation(Robot robot, const UpdateInfoTable& table,
                       ::vemo::kairon::pilot_deck::NrvnRobotControllerSignalAgent& agent,
                       boost::shared_ptr<system::util::ITimeProvider> clock);

    void requestFullMapSync();
    // A full synchronisation falls due once the status clock has run on by delay, not before.
    void requestFullMapSyncAfter(std::chrono::nanoseconds delay);
    bool isFullMapSyncPending() const;
    void setUwbMapPolling(bool enable);

    // The status thread's map step, run when mapDue or a full synchronisation is
    // requested. Connection errors pass to the caller and leave the request standing.
    void poll(bool mapDue);
    // Announces the clearing of the kind, refetches the area in tiles and
    // announces each; failed explorer tiles get the placeholder. Connection
    // errors pass to the caller.
    bool syncMapArea(MapType type, const RectangleF& area, MapKind kind, float blockSize);
    // The explorer placeholder at (x, y), size wide and high; the tile the
    // synchronisation could not fetch keeps its own size (edge tiles are narrower).
    void fillFailedMapTile(float x, float y, float size);

    // The area the next map request asks for.
    RectangleF mapRequestWindow() const;
    // The grid resolution the full synchronisation learnt for a kind (0, 10, 30 and 40).
    core::Vector2f gridResolution(MapKind kind) const;

private:
    void mapStep();
    bool runFullMapSync(RectangleF& knownArea, bool& knownAreaRead);
    void computeMapWindow(MapKind kind);
    void setMapRequestWindow(const RectangleF& window);
    bool getKnownAreaNow(RectangleF& area);
    bool fetchMapTile(MapType type, const RectangleF& tile, MapKind kind);

    const Robot robot_;
    const UpdateInfoTable& table_;
    ::vemo::kairon::pilot_deck::NrvnRobotControllerSignalAgent& signals_;
    const boost::shared_ptr<system::util::ITimeProvider> clock_;

    std::atomic<bool> fullMapSyncRequested_{false};
    // Status-clock ns at which a full synchronisation falls due; 0 none.
    std::atomic<int64_t> fullMapSyncDue_{0};
    std::atomic<bool> uwbMapPolling_{false};
    // The tile being filled in: status thread only.
    RectangleF failedTile_;
    mutable std::mutex mapWindowMutex_;
    RectangleF mapRequestWindow_;
    // Kinds 0, 10, and one for 30 and 40.
    mutable std::mutex resolutionMutex_;
    core::Vector2f gridResolution_[3] = {core::Vector2f::Zero(), core::Vector2f::Zero(), core::Vector2f::Zero()};
};

} // namespace vemo::robot_platforms::kairon::ctrl
