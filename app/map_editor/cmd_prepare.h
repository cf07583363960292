// The normal mode: a left press on a handle hands the mouse to its pose tool.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdPrepareCmd : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    void activate() override;
    MapEditorTool leftPress() override;
};

} // namespace vemo::kairon::pilot_deck
