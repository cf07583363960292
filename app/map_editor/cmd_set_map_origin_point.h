// Follows the cursor with the new map origin and requests it on the release.
#pragma once

#include "map_editor/cmd_base.h"

namespace vemo::kairon::pilot_deck {

class CmdSetMapOriginPoint : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    using CmdBase::CmdBase;
    void activate() override;
    MapEditorTool mouseMove() override;
    MapEditorTool leftRelease() override;
};

} // namespace vemo::kairon::pilot_deck
