// Rotates the view on a left drag; a right drag pans.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdCameraRotate : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    MapEditorTool mouseMove() override;
};

} // namespace vemo::kairon::pilot_deck
