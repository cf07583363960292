/*
 * Adds on the release, at the point noted by the press, and stays current.
 */
#include "map_editor/cmd_add_poi.h"


namespace vemo::kairon::pilot_deck {

MapEditorTool CmdAddPoi::leftRelease()
{
    owner().addPoiAt(pressPoint());
    return MapEditorTool::Stay;
}

} // namespace vemo::kairon::pilot_deck
