/*
 * Holds the fixed rows that the track commands are built from, and the one test that enables them.
 * The rows are const at namespace scope, yet the extern declarations in the header give them
 * external linkage, so the commands in other sources can use them. The test asks the plug-in for
 * the workspace and the controller on each call and keeps nothing between calls, so a change of
 * either shows at the next check.
 */
#include "tools/virtualtrack/track_command.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/workmodes/host_workmode_ids.h"
#include "host_api/workspace/i_workspace.h"

namespace vemo::kairon::pilot_deck {

// Joins two adjacent string literals, so name must be a literal: "command_movetrack" gives
// "pilotdeck.plugin.virtualtrack.command_movetrack".
#define PILOTDECK_TRACK_ID(name) "pilotdeck.plugin.virtualtrack." name

const CommandRow drawLineTrackRow = menuRow(PILOTDECK_TRACK_ID("command_drawlinetrack"), "Draw Line Track",
                                            "Draw\nLine Track", "res/images/icons/DrawLine.png", "Virtual Track", 11);
const CommandRow drawCurveTrackRow =
    menuRow(PILOTDECK_TRACK_ID("command_drawcurvetrack"), "Draw Curve Track", "Draw\nCurve Track",
            "res/images/icons/DrawCurve.png", "Virtual Track", 12);
const CommandRow selectTrackRow = menuRow(PILOTDECK_TRACK_ID("command_selecttrack"), "Select Track",
                                          "Select\nTrack", "res/images/icons/SelectLine.png", "Virtual Track", 13);
const CommandRow moveTrackRow = menuRow(PILOTDECK_TRACK_ID("command_movetrack"), "Move Track", "Move\nTrack",
                                        "res/images/icons/MoveLine.png", "Virtual Track", 14);
const CommandRow eraseTrackRow = menuRow(PILOTDECK_TRACK_ID("command_erasetrack"), "Erase Track", "Erase\nTrack",
                                         "res/images/icons/EraseLine.png", "Virtual Track", 15);
const CommandRow clearTracksRow = menuRow(PILOTDECK_TRACK_ID("command_cleartracks"), "Clear Tracks",
                                          "Clear\nTracks", "res/images/icons/ClearTracks.png", "Virtual Track", 16);
const CommandRow toggleTrackWithOARow =
    menuRow(PILOTDECK_TRACK_ID("command_toggle_virtualtrack_with_oa"), "Track with OA",
            "Virtual Track\nAided Navigation", "res/images/icons/TrackWithOA.png", "Virtual Track", 17);
// On the map toolbar only, yet with its own sort key.
const CommandRow moveByTrackRow = {PILOTDECK_TRACK_ID("command_movebytrack"), "Move by Track", "Navigate by Track",
                                   "res/images/icons/NavigateByTrack.png", "", 253, 21, 12};

#undef PILOTDECK_TRACK_ID

bool trackRuleHolds(const VirtualTrackPlugin& plugin, TrackRule rule)
{
    const auto workspace = plugin.workspace();
    const auto controller = plugin.robotController();
    // The part common to the rules comes first, so the cases below may use workspace without a
    // test of their own.
    if (!workspace || !controller || !controller->isVirtualTrackSupported()) return false;
    switch (rule) {
    case TrackRule::haveTracks: {
        // The robot's data can be missing even with a controller present, so it is tested apart
        // from it.
        const IRobotData* data = plugin.robotData();
        return data && !data->getVirtualTracks().empty();
    }
    case TrackRule::tracksSelected:
        // Both are needed: a track selection that remains without the select workmode does not
        // enable the command.
        return workspace->findWorkmode(host_workmode_ids::select) &&
               !workspace->selectionOfKind(VirtualTrackPlugin::trackKind).empty();
    case TrackRule::tracksSupported:
        return true;
    }
    // Reached only by a value outside the enumerators; it disables the command.
    return false;
}

} // namespace vemo::kairon::pilot_deck
