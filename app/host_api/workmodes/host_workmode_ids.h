// The ids of the host's editing workmodes that plug-in commands look for on the
// workspace's stack or report as their own:
//   workspace.findWorkmode(host_workmode_ids::select)
#pragma once

namespace vemo::kairon::pilot_deck::host_workmode_ids {

inline constexpr const char* createLine = "com.norvane.kairon.pilot_deck.workmode_createline";
inline constexpr const char* createCurve = "com.norvane.kairon.pilot_deck.workmode_createcurve";
inline constexpr const char* createBox = "com.norvane.kairon.pilot_deck.workmode_createbox";
inline constexpr const char* select = "com.norvane.kairon.pilot_deck.workmode_select";
inline constexpr const char* selectRectangleArea = "com.norvane.kairon.pilot_deck.workmode_selectrectanglearea";
inline constexpr const char* moveRectangleArea = "com.norvane.kairon.pilot_deck.workmode_moverectanglearea";
inline constexpr const char* move = "com.norvane.kairon.pilot_deck.workmode_move";

} // namespace vemo::kairon::pilot_deck::host_workmode_ids
