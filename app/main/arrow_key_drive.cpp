/*
 * Turns held arrow keys into move commands, one poll at a time. The first heading drive leaves its
 * future in pending_; settle later reads the answer and sets probed_ and headingSupported_, which
 * decide how drive sends the following moves.
 */
#include "main/arrow_key_drive.h"

#include "core/direction.h"
#include "robot_platforms/sdk_exceptions.h"

namespace vemo::kairon::pilot_deck {
namespace {

constexpr float halfTurn = 3.1415927f;
// Not quite a right angle: the robot turns the short way.
constexpr float sideways = 1.5607964f;

} // namespace

std::optional<int> arrowKeyDirection(int key)
{
    switch (key) {
    case Qt::Key_Up: return 0;
    case Qt::Key_Down: return 1;
    case Qt::Key_Right: return 2;
    case Qt::Key_Left: return 3;
    default: return std::nullopt;
    }
}

std::optional<float> arrowKeysHeading(const QList<int>& held)
{
    const bool up = held.contains(Qt::Key_Up);
    const bool down = held.contains(Qt::Key_Down);
    const bool left = held.contains(Qt::Key_Left);
    const bool right = held.contains(Qt::Key_Right);
    // Opposite keys cancel; a third key decides.
    const int forward = (up ? 1 : 0) - (down ? 1 : 0);
    const int leftward = (left ? 1 : 0) - (right ? 1 : 0);
    // Must come before the cancel test, which would otherwise return nothing for four held keys.
    if (up && down && left && right) return 0.0f;
    if (forward == 0 && leftward == 0) return std::nullopt;
    if (forward == 0) return leftward * sideways;
    if (leftward == 0) return forward > 0 ? 0.0f : halfTurn;
    if (forward > 0) return leftward * halfTurn / 4;
    // Down with Left gives three quarters of a half turn, about 2.356; Down with Right gives about
    // 3.927.
    return leftward > 0 ? -halfTurn / 4 + halfTurn : halfTurn / 4 + halfTurn;
}

void ArrowKeyDrive::poll(IRobotController* controller, const QList<int>& held)
{
    // Comes before the early returns, so an answer is taken in even while a modifier is held.
    settle();
    if (pending_.valid()) return;
    for (const int modifier : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift}) {
        if (held.contains(modifier)) return;
    }
    for (auto key = held.crbegin(); key != held.crend(); ++key) {
        if (const auto direction = arrowKeyDirection(*key)) {
            if (controller != nullptr) drive(*controller, held, *direction);
            return;
        }
    }
}

void ArrowKeyDrive::drive(IRobotController& controller, const QList<int>& held, int direction)
{
    // Direction drives follow the newest key alone, so Up with Down still moves the robot, whereas
    // a heading drive sends nothing for that pair.
    if (probed_ && !headingSupported_) {
        controller.moveBy(core::Direction(direction));
        return;
    }
    const auto heading = arrowKeysHeading(held);
    if (!heading) return;
    auto request = controller.moveByTheta(*heading);
    if (!probed_) pending_ = std::move(request);
    settle();
}

void ArrowKeyDrive::settle()
{
    if (!pending_.valid() || !pending_.is_ready()) return;
    // The request is copied and cleared before get, which may throw; either way the next poll is
    // free to drive.
    const auto answer = pending_;
    pending_ = IRobotController::RequestFuture<actions::MoveAction>();
    try {
        answer.get();
        probed_ = true;
        headingSupported_ = true;
    } catch (const robot_platforms::UnsupportedCommandException&) {
        probed_ = true;
        headingSupported_ = false;
    } catch (...) {
        // Time-out or lost connection: tried again by the next drive.
    }
}

} // namespace vemo::kairon::pilot_deck
