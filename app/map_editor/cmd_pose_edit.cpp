/*
 * Changes a pose in place through overridable steps: follow alters it, showPose displays it and
 * requestPose gets it on release. Moves and release reach the same object through poseInEdit.
 */
#include "map_editor/cmd_pose_edit.h"

#include "map_editor/i_map_editor_tool_host.h"
#include "views/map_editor_geometry.h"
#include "views/nrvn_map_editor_map_view.h"

namespace vemo::kairon::pilot_deck {

void turnTowards(const QPointF& cursor, core::Pose& pose)
{
    headingTowards(pose.x, pose.y, cursor, pose.yaw);
}

void CmdPoseEdit::follow(const QPointF& cursor, core::Pose& pose)
{
    pose.x = cursor.x();
    pose.y = cursor.y();
}

MapEditorTool CmdPoseEdit::mouseMove()
{
    QPointF m;
    // Where the cursor has no map point, the pose keeps its last value.
    if (owner().toMap(owner().currentPosition(), m)) follow(m, poseInEdit());
    showPose();
    owner().host().mapView().update();
    return MapEditorTool::Stay;
}

MapEditorTool CmdPoseEdit::leftRelease()
{
    requestPose(poseInEdit());
    return MapEditorTool::Prepare;
}

} // namespace vemo::kairon::pilot_deck
