// Draws a straight wall or track, a rectangle of walls or an area with one left drag.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdDrawStraight : public NrvnMapEditorFrmCmdMgr::ArtifactCmd {
public:
    using ArtifactCmd::ArtifactCmd;
    MapEditorTool leftRelease() override;
};

} // namespace vemo::kairon::pilot_deck
