// Adds a point attached to the first selected point of interest at the press position.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdAddQueuePoi : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    MapEditorTool leftRelease() override;
};

} // namespace vemo::kairon::pilot_deck
