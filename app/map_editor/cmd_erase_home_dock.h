// Removes the clicked home dock, never the last one, and returns to the normal mode.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdEraseHomeDock : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    void activate() override {}
    MapEditorTool mouseMove() override { return MapEditorTool::Stay; }
    MapEditorTool leftRelease() override;
};

} // namespace vemo::kairon::pilot_deck
