#include "map_editor/cmd_set_robot_yaw.h"

#include "map_editor/map_editor_geometry.h"


namespace vemo::kairon::pilot_deck {

void CmdSetRobotYaw::follow(const QPointF& cursor, core::Pose& pose)
{
    headingTowards(pose.x, pose.y, cursor, pose.yaw);
}

} // namespace vemo::kairon::pilot_deck
