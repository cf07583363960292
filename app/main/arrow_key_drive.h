// The manual drive of the held arrow keys. The first drive of a run is a
// heading drive whose answer is awaited without blocking: until it arrives the
// polls send nothing more; a success keeps heading drives, an "unsupported"
// answer switches the run to direction drives, and any other failure (time-out,
// lost connection) leaves the heading drive untried for the next held key.
// GUI thread.
#pragma once

#include "host_api/controller/i_robot_controller.h"

#include "actions/move_action.h"

#include <QList>

#include <optional>

namespace vemo::kairon::pilot_deck {

// Up 0, Down 1, Right 2, Left 3; nothing for other keys.
std::optional<int> arrowKeyDirection(int key);
// The heading in the robot's frame of the arrow keys among held; nothing when
// they cancel out or none is held.
std::optional<float> arrowKeysHeading(const QList<int>& held);

class ArrowKeyDrive {
public:
    // One key-poll tick: settles an answered first drive, then drives after
    // the newest held arrow key unless Control, Alt or Shift is held.
    void poll(IRobotController* controller, const QList<int>& held);

    bool probed() const { return probed_; }
    bool headingSupported() const { return headingSupported_; }
    bool awaitingAnswer() const { return pending_.valid(); }

private:
    void drive(IRobotController& controller, const QList<int>& held, int direction);
    void settle();

    bool probed_ = false;
    bool headingSupported_ = false;
    // The first heading drive while its answer is outstanding.
    IRobotController::RequestFuture<actions::MoveAction> pending_;
};

} // namespace vemo::kairon::pilot_deck
