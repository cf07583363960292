// The simulated robot's maps: the explore map is the room's cells until a map
// is uploaded, which it then keeps and answers with, as it does for the other
// kinds; the rectangle-area map is the areas the artifacts hold. Clearing a
// kind drops what was uploaded for it (and, for the explore map, the room's
// cells and the lines and areas on it). The fake robot's thread only, but for
// holding the area map.
#pragma once

#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_artifacts.h"
#include "support/simulated_robot/simulated_motion.h"
#include "support/simulated_robot/simulated_room.h"

#include "core/rectangle.h"
#include "features/location_provider/map.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/map_type.h"

#include <atomic>
#include <functional>
#include <map>

namespace pilotdeck::test {

class SimulatedMaps {
public:
    static constexpr float resolution = 0.05f;  // metres per cell of the room's map

    // `milliseconds`: the robot's clock, for the maps' timestamps.
    SimulatedMaps(const SimulatedRoom& room, SimulatedArtifacts& artifacts, SimulatedMotion& motion,
                  std::function<uint64_t()> milliseconds);

    void serve(FakeRobot& robot);
    // While held, the rectangle-area map answers what it last answered, as a
    // robot whose map lags its own changes. Any thread.
    void holdAreaMap(bool held) { areaMapHeld_ = held; }

    // The room and a band of unknown cells round it, on whole cells.
    static const vemo::core::RectangleF knownArea;

private:
    using Kind = vemo::features::location_provider::MapKind;
    using Type = vemo::features::location_provider::MapType;

    Json::Value mapOf(Type type, Kind kind, const vemo::core::RectangleF& wanted);
    Json::Value roomWindow(const vemo::core::RectangleF& wanted) const;
    void keep(const vemo::features::location_provider::Map& map, Type type, Kind kind);
    void clear(Kind kind);
    vemo::core::RectangleF known(Kind kind) const;

    const SimulatedRoom& room_;
    SimulatedArtifacts& artifacts_;
    SimulatedMotion& motion_;
    const std::function<uint64_t()> milliseconds_;
    std::map<Kind, vemo::features::location_provider::Map> uploaded_;
    bool roomCleared_ = false;
    std::atomic<bool> areaMapHeld_{false};
    Json::Value lastAreaMap_;
};

} // namespace pilotdeck::test
