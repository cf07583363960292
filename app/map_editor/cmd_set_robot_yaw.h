// Turns the robot towards the cursor.
#pragma once

#include "map_editor/cmd_set_robot_position.h"

namespace vemo::kairon::pilot_deck {

class CmdSetRobotYaw : public CmdSetRobotPosition {
public:
    using CmdSetRobotPosition::CmdSetRobotPosition;

protected:
    void follow(const QPointF& cursor, core::Pose& pose) override;
};

} // namespace vemo::kairon::pilot_deck
