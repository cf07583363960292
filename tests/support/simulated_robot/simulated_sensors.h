// What the simulated robot reports of itself: the features it has, its
// sensors (two bumpers and a sonar ahead, whose values come from the walls
// round its pose, each masked as it is told), the laser scan, power and system
// resources. The fake robot's thread only, but chargeOnDock from any thread.
#pragma once

#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_motion.h"
#include "support/simulated_robot/simulated_room.h"

#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_value.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace pilotdeck::test {

class SimulatedSensors {
public:
    static constexpr int scanRays = 360;
    static constexpr double scanRange = 25;  // metres
    static constexpr int leftBumper = 1, rightBumper = 2, sonar = 3;
    static constexpr double sonarRange = 2;  // metres

    // `milliseconds`: the robot's clock, for the readings' times.
    SimulatedSensors(const SimulatedRoom& room, SimulatedMotion& motion, std::function<uint64_t()> milliseconds);

    void serve(FakeRobot& robot);

    // The features-info document: what the robot offers, each with "supported".
    static Json::Value features();

    // From now on it reports itself on its dock, charging from the mains, full.
    void chargeOnDock() { charging_ = true; }

private:
    std::map<int32_t, vemo::features::impact_sensor::ImpactSensorValue> values();
    // Every sensor with its mask.
    std::vector<vemo::core::SensorBriefInfo> brief() const;
    void serveMasks(FakeRobot& robot);

    const SimulatedRoom& room_;
    SimulatedMotion& motion_;
    const std::function<uint64_t()> milliseconds_;
    std::map<int32_t, vemo::core::SensorMaskCtrlData> masks_;  // by sensor id
    std::atomic<bool> charging_{false};
};

} // namespace pilotdeck::test
