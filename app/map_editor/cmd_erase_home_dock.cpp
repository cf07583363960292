/*
 * Hit-tests the release position and, on a home dock's body, removes the entry with the selected
 * dock's name from the edited model.
 */
#include "map_editor/cmd_erase_home_dock.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "views/nrvn_map_editor_map_view.h"

#include <algorithm>


namespace vemo::kairon::pilot_deck {

MapEditorTool CmdEraseHomeDock::leftRelease()
{
    auto& view = owner().host().mapView();
    owner().hitCode() = view.hitTest(owner().currentPosition());
    const auto& selected = view.selectedHomeDock();
    // A click elsewhere changes no dock and keeps the tool current for another try.
    if (owner().hitCode() != MapEditorHit::HomeDockBody || !selected) return MapEditorTool::Stay;
    auto& docks = owner().host().editedModel().data().homeDocks;
    // With a single dock nothing is erased, yet the tool still ends.
    if (docks.size() > 1) {
        const auto found = std::find_if(docks.begin(), docks.end(),
                                        [&](const core::PoseEntry& dock) { return dock.name == selected->name; });
        if (found != docks.end()) docks.erase(found);
        view.update();
    }
    return MapEditorTool::Prepare;
}

} // namespace vemo::kairon::pilot_deck
