// How a box names the robot a failure concerns: its name with its id, or the
// id alone when the two are one ("SN-0042"), and the line "Robot: SN-0042"
// that goes after a failure's own sentence. GUI thread (translations).
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

class IRobot;

// "Lobby bot (SN-0042)", or "SN-0042" when the name is empty or the id.
QString robotShownName(const IRobot& robot);
// "Robot: " and the shown name, translated.
QString robotLine(const IRobot& robot);

} // namespace vemo::kairon::pilot_deck
