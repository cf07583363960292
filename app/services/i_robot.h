// One connected robot as the robot registry hands it out. A stand-in until the
// registry arrives: it declares only what the services need of a robot so far.
#pragma once

namespace vemo::kairon::pilot_deck {

class IRobot {
public:
    virtual ~IRobot() = default;
};

} // namespace vemo::kairon::pilot_deck
