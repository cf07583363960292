// A table entry no control starts: it neither pans nor changes anything.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdErasePoi : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    void activate() override {}
    MapEditorTool mouseMove() override { return MapEditorTool::Stay; }
};

} // namespace vemo::kairon::pilot_deck
