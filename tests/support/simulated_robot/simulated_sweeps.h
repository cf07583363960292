// The sweeps of the simulated robot: a region sweep drives lanes over each
// area it names, a spot sweep over a metre square round the point, a full
// sweep over every coverage area, and a path sweep along the path; each ends
// like any other action of the one motion model. The fake robot's thread only.
#pragma once

#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_artifacts.h"
#include "support/simulated_robot/simulated_motion.h"

#include "core/location.h"
#include "core/oriented_rect.h"

#include <vector>

namespace pilotdeck::test {

class SimulatedSweeps {
public:
    static constexpr double spotSide = 1;  // metres

    SimulatedSweeps(SimulatedMotion& motion, const SimulatedArtifacts& artifacts);

    void serve(FakeRobot& robot);

    // Lanes along the rectangle's axis, `spacing` apart and a body's radius
    // inside its sides, driven back and forth.
    static std::vector<vemo::core::Location> lanes(const vemo::core::OrientedRect& rect, double spacing);

private:
    SimulatedMotion& motion_;
    const SimulatedArtifacts& artifacts_;
};

} // namespace pilotdeck::test
