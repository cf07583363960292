// The simulated robot's health: healthy, unless started with a fault, which
// it reports as one error of its motion component until the client clears
// that error's code. The fake robot's thread only.
#pragma once

#include "support/fake_robot.h"

#include "features/system_resource/base_health_info.h"

namespace pilotdeck::test {

class SimulatedHealth {
public:
    static constexpr uint32_t faultCode = 0x03010001;

    explicit SimulatedHealth(bool faulty);

    void serve(FakeRobot& robot);

private:
    vemo::features::system_resource::BaseHealthInfo health() const;

    std::vector<vemo::features::system_resource::BaseError> errors_;
};

} // namespace pilotdeck::test
