// Hands the press position to the points-of-interest editor for a new point.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdAddPoi : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    MapEditorTool leftRelease() override;
};

} // namespace vemo::kairon::pilot_deck
