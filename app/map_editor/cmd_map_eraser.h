// Paints the grid with one cell value under a round brush along the left drag.
#pragma once

#include "map_editor/cmd_base.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck {

class CmdMapEraser : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    CmdMapEraser(NrvnMapEditorFrmCmdMgr& owner, int8_t value) : CmdBase(owner), value_(value) {}
    void activate() override;
    void deactivate() override;
    MapEditorTool leftPress() override;
    MapEditorTool mouseMove() override;
    MapEditorTool leftRelease() override;

private:
    const int8_t value_;
};

} // namespace vemo::kairon::pilot_deck
