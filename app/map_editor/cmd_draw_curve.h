// Draws a free-hand wall or track as a chain of lines at least 0.1 m long.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdDrawCurve : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    CmdDrawCurve(NrvnMapEditorFrmCmdMgr& owner, MapEditorTool index) : CmdBase(owner), index_(index) {}
    MapEditorTool leftPress() override;
    MapEditorTool mouseMove() override;
    MapEditorTool leftRelease() override;

private:
    const MapEditorTool index_;
};

} // namespace vemo::kairon::pilot_deck
