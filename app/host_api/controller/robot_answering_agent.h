// Whether a connected robot answers its status polls, announced by its
// controller apart from the state signals, whose set receivers bind by index.
// Emitted on the controller's threads: not answering on the work thread,
// answering again on the robot client's IO thread.
#pragma once

#include <QObject>

namespace vemo::kairon::pilot_deck {

class RobotAnsweringAgent : public QObject {
    Q_OBJECT
public:
    RobotAnsweringAgent() = default;

signals:
    // False once the robot stopped answering, true when it answers again.
    void signalRobotAnsweringChanged(bool answering);
};

} // namespace vemo::kairon::pilot_deck
