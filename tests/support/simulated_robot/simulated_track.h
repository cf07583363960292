// Where the simulated robot has been: its pose taken each time it is asked for
// its track or its statistics, a point kept whenever it has moved on. The
// track is answered from an index on, as the client keeps the index of the
// last point it holds; the statistics are the metres along it. The fake
// robot's thread only.
#pragma once

#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_motion.h"

#include "core/location.h"

#include <vector>

namespace pilotdeck::test {

class SimulatedTrack {
public:
    static constexpr double step = 0.05;  // metres it moves before a new point

    explicit SimulatedTrack(SimulatedMotion& motion);

    void serve(FakeRobot& robot);

    // The points from `index` on, that one included; all for a negative index.
    std::vector<vemo::core::Location> from(int index);
    double metres();

private:
    void sample();

    SimulatedMotion& motion_;
    std::vector<vemo::core::Location> points_;
    double metres_ = 0;
};

} // namespace pilotdeck::test
