// What the simulated robot keeps of its map's artifacts and answers with:
// lines by usage (virtual walls, tracks), rectangle areas of every usage,
// points of interest (each named for display, as a robot names its own), home
// docks and the home pose, and the map-discrepancy monitor areas. It starts
// with a few of each and changes as it is sent them; adjusting the points of
// interest moves those too near a wall for its body out to where it fits. The
// fake robot's thread only.
#pragma once

#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_motion.h"
#include "support/simulated_robot/simulated_room.h"

#include "core/line.h"
#include "core/pose_entry.h"
#include "core/rectangle.h"
#include "features/artifact_provider/artifact_usage.h"
#include "features/artifact_provider/rectangle_area.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace pilotdeck::test {

class SimulatedArtifacts {
public:
    using Usage = vemo::features::artifact_provider::ArtifactUsage;
    using Area = vemo::features::artifact_provider::RectangleArea;

    // How far from every wall adjusting puts a point of interest.
    static constexpr double poiClearance = SimulatedMotion::radius + 0.05;

    SimulatedArtifacts(const SimulatedRoom& room, SimulatedMotion& motion);

    void serve(FakeRobot& robot);

    // The rectangle-area map holds every usage's areas.
    const std::vector<Area>& areas() const { return areas_; }
    void replaceAreas(const std::vector<Area>& areas);
    // What clearing the map takes with it.
    void clearMapArtifacts();
    // Where going home ends: the home pose, else the first dock.
    vemo::core::Pose home() const;

private:
    void serveLines(FakeRobot& robot);
    void serveAreas(FakeRobot& robot);
    void servePois(FakeRobot& robot);
    void serveDocks(FakeRobot& robot);
    void serveMonitorAreas(FakeRobot& robot);

    void addLine(Usage usage, vemo::core::Line line);
    bool moveLine(Usage usage, const vemo::core::Line& line);
    void addArea(Usage usage, Area area);
    // As a robot adds what it is sent: an area with an id keeps it, in place
    // of the one of its usage with that id; one without is numbered.
    void putArea(Usage usage, Area area);
    // Out of every wall's reach by poiClearance, as far as a few pushes get it.
    vemo::core::Pose clearOfWalls(vemo::core::Pose pose) const;

    const SimulatedRoom& room_;
    SimulatedMotion& motion_;
    std::map<Usage, std::vector<vemo::core::Line>> lines_;
    std::vector<Area> areas_;
    vemo::core::PoseEntryMap pois_;  // by name
    std::vector<vemo::core::PoseEntry> docks_;
    boost::optional<vemo::core::Pose> homePose_;
    std::vector<vemo::core::RectangleF> monitorAreas_;
    int32_t lastLineId_ = 0;
    uint32_t lastAreaId_ = 0;
};

} // namespace pilotdeck::test
