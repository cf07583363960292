// Turns the selected home dock towards the cursor.
#pragma once

#include "map_editor/cmd_set_home_dock_position.h"

namespace vemo::kairon::pilot_deck {

class CmdSetHomeDockYaw : public CmdSetHomeDockPosition {
public:
    using CmdSetHomeDockPosition::CmdSetHomeDockPosition;

protected:
    void follow(const QPointF& cursor, core::Pose& pose) override;
};

} // namespace vemo::kairon::pilot_deck
