// Whether a connected robot answers its status polls, announced by its
// controller apart from the state signals, whose set receivers bind by index.
// Emitted on the controller's threads: not answering and the dropped link on
// the status and work threads, answering again on the robot client's IO
// thread. The last state is kept for a caller that must know at once, from
// any thread: a wait that ends when the link goes names why it went.
#pragma once

#include <QObject>

#include <atomic>

namespace vemo::kairon::pilot_deck {

class RobotAnsweringAgent : public QObject {
    Q_OBJECT
public:
    enum class Answering {
        answering,
        notAnswering,
        // It did not answer and the program gave its link up.
        linkDropped,
    };

    RobotAnsweringAgent() = default;

    Answering answering() const { return answering_; }
    // By the controller.
    void setAnswering(Answering state) { answering_ = state; }

signals:
    // False once the robot stopped answering, true when it answers again.
    void signalRobotAnsweringChanged(bool answering);
    // The robot did not answer and the program is dropping its link: emitted
    // before the controller stops, so it is queued ahead of what the stop
    // makes a waiting caller say.
    void signalRobotLinkDropped();

private:
    std::atomic<Answering> answering_{Answering::answering};
};

} // namespace vemo::kairon::pilot_deck
