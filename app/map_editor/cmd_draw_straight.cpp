/*
 * The inherited press and move record the drag; the release commits it.
 */
#include "map_editor/cmd_draw_straight.h"

namespace vemo::kairon::pilot_deck {

MapEditorTool CmdDrawStraight::leftRelease()
{
    owner().commitStraight(index(), kind());
    return MapEditorTool::Stay;
}

} // namespace vemo::kairon::pilot_deck
