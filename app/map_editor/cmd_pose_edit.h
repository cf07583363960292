// The pose tools' shared part: every move, whatever the buttons, moves the
// pose in edit to the cursor (or, for a heading tool, turns it towards the
// cursor) and shows it; the release requests it and returns to the normal mode.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdPoseEdit : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    MapEditorTool mouseMove() override;
    MapEditorTool leftRelease() override;

protected:
    virtual core::Pose& poseInEdit() = 0;
    virtual void showPose() = 0;
    virtual void requestPose(const core::Pose& pose) = 0;
    // The cursor's map point moves the pose.
    virtual void follow(const QPointF& cursor, core::Pose& pose);
};

// The yaw towards the cursor; kept when the cursor lies on the pose.
void turnTowards(const QPointF& cursor, core::Pose& pose);

// The heading variant of a pose tool.
template <typename PositionTool>
class CmdTurnTowardsCursor : public PositionTool {
public:
    using PositionTool::PositionTool;

protected:
    void follow(const QPointF& cursor, core::Pose& pose) override { turnTowards(cursor, pose); }
};

} // namespace vemo::kairon::pilot_deck
