/*
 * Uses the press point even if the mouse moved before the release, and stays current.
 */
#include "map_editor/cmd_add_queue_poi.h"


namespace vemo::kairon::pilot_deck {

MapEditorTool CmdAddQueuePoi::leftRelease()
{
    owner().addQueuePoiAt(pressPoint());
    return MapEditorTool::Stay;
}

} // namespace vemo::kairon::pilot_deck
