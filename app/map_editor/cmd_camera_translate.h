// Pans the view on a left drag, and on a right one like every tool.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdCameraTranslate : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    MapEditorTool mouseMove() override;
};

} // namespace vemo::kairon::pilot_deck
