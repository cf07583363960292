// Switches the robot's movement on or off and reads the setting back. Both
// calls block the calling thread until the robot answered; implementations
// say which threads may call them.
#pragma once

namespace vemo::features {

class MovementController {
public:
    virtual ~MovementController() = default;
    // The robot's answer; the setting is not read back.
    virtual bool setMovementEnable(bool enable) = 0;
    virtual bool getMovementEnable() = 0;
};

} // namespace vemo::features
