// Whether the map editor's live mode may show the main window's robot and
// reach it: a robot is selected, its controller is connected, and the main
// window knows its status (it is neither being retried nor silent). GUI thread.
#pragma once

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;

// shell null: false.
bool liveRobotAnswers(IMainWindowShell* shell);

} // namespace vemo::kairon::pilot_deck
