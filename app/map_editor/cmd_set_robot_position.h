// Follows the cursor with the robot and requests its pose on the release.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdSetRobotPosition : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    void activate() override;
    MapEditorTool mouseMove() override;
    MapEditorTool leftRelease() override;

protected:
    // The cursor's map point moves the pose in edit.
    virtual void follow(const QPointF& cursor, core::Pose& pose);
};

} // namespace vemo::kairon::pilot_deck
