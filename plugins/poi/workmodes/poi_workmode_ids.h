// The ids of the POI workmodes and of the commands that start them, shared by
// the workmodes, the commands, the manager and its rows.
#pragma once

namespace vemo::kairon::pilot_deck::poi_ids {

// These are plain character pointers: comparing two of them with == compares addresses, so one
// side must be a std::string. A workmode and its command can differ by "workmode_" alone, as here
// and in createCommand, and must not be swapped.
inline constexpr const char* createWorkmode = "pilotdeck.plugin.poi.workmode_create_poi";
inline constexpr const char* createQueueWorkmode = "pilotdeck.plugin.poi.workmode_create_queue_poi";
inline constexpr const char* editWorkmode = "pilotdeck.plugin.poi.workmode_edit_poi";
inline constexpr const char* moveWorkmode = "pilotdeck.plugin.poi.workmode_move_poi";
inline constexpr const char* selectWorkmode = "pilotdeck.plugin.poi.workmode_select_poi";
// Carries the virtualtrack prefix, so a test for "pilotdeck.plugin.poi." does not match it.
inline constexpr const char* moveByTrackWorkmode = "pilotdeck.plugin.virtualtrack.workmode_movebytrack";

inline constexpr const char* poiManagerCommand = "pilotdeck.plugin.poi.poi_manager";
inline constexpr const char* createCommand = "pilotdeck.plugin.poi.create_poi";
inline constexpr const char* createByPositionCommand = "pilotdeck.plugin.poi.create_poi_by_current_position";
inline constexpr const char* createQueueCommand = "pilotdeck.plugin.poi.create_queue_poi";
inline constexpr const char* createTagCommand = "pilotdeck.plugin.poi.create_tag";
// This command and editByPositionCommand both belong to editWorkmode, which unchecks whichever of
// the two its flag names.
inline constexpr const char* editCommand = "pilotdeck.plugin.poi.edit_poi";
inline constexpr const char* editByPositionCommand = "pilotdeck.plugin.poi.edit_poi_by_current_position";
inline constexpr const char* adjustCommand = "pilotdeck.plugin.poi.adjust_poi";
inline constexpr const char* selectCommand = "pilotdeck.plugin.poi.select_poi";
inline constexpr const char* eraseCommand = "pilotdeck.plugin.poi.erase_poi";
inline constexpr const char* clearCommand = "pilotdeck.plugin.poi.clear_poi";
// Unchecked by the move workmode when it is deactivated; the other workmodes do the same with
// their own commands.
inline constexpr const char* moveCommand = "pilotdeck.plugin.poi.move_poi";

} // namespace vemo::kairon::pilot_deck::poi_ids
