/*
 * Polls futures with timers on the event loop instead of blocking the GUI thread on a robot's
 * answer. followUntilReady is the common loop. followOperatorAction opens an unfinished action,
 * waits through that loop for the answer, then hands a running action to followUntilEnded, which
 * keeps asking the robot until it runs something else. The timers all hang under one parent
 * object, which is how endRequestFollows finds and deletes them.
 */
#include "host_api/commands/request_follower.h"

#include "host_api/commands/unfinished_actions.h"
#include "robot_platforms/sdk_exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace vemo::kairon::pilot_deck {

bool isConnectionLoss(const std::exception& error)
{
    return dynamic_cast<const robot_platforms::ConnectionFailException*>(&error) ||
           dynamic_cast<const robot_platforms::ConnectionLostException*>(&error);
}

FailureText requestFailureText(const std::exception& error)
{
    FailureText failure = failureText(error);
    if (isConnectionLoss(error))
        failure.sentence = QCoreApplication::translate("QObject", "The connection to the robot was lost.");
    return failure;
}

namespace detail {

void sayNotSent(const RequestFailed& failed)
{
    failed(TranslatedError(QCoreApplication::translate("QObject", "The connection to the robot was lost.")));
}

namespace {
// Counts the timers of followUntilReady only; those of followUntilEnded are not in it.
int underWay = 0;
} // namespace

QObject& followTimers()
{
    // The application's: a follow still under way when the program ends goes with it.
    static QPointer<QObject> parent;
    // The QPointer turns null when the application deletes the parent, so a later call makes a new
    // one instead of returning a dangling reference.
    if (!parent) parent = new QObject(QCoreApplication::instance());
    return *parent;
}

int followsUnderWay()
{
    return underWay;
}

void followUntilReady(std::function<bool()> ready, std::function<void()> answered, std::chrono::milliseconds deadline,
                      std::function<void()> expired)
{
    // An answer that is already there runs answered before this function returns, so a caller must
    // be ready for its callback inside its own call.
    if (ready()) {
        answered();
        return;
    }
    auto* timer = new QTimer(&followTimers());
    ++underWay;
    // Counted down on destroyed, not on the last tick, so that timers deleted by
    // endRequestFollows, whose callbacks never run, are counted off too.
    QObject::connect(timer, &QObject::destroyed, [] { --underWay; });
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, ready, answered, deadline, expired] {
        const bool done = ready();
        // Readiness is looked at first, so an answer found on the tick past the deadline still
        // counts as answered. Giving up happens on a tick: with one every 50 ms, a deadline of 120
        // ms expires at about 150 ms.
        if (!done && elapsed->elapsed() < deadline.count()) return;
        // Stopped before the callbacks run: one that opens a box spins an event loop of its own,
        // in which this timer would otherwise tick again and call back twice.
        timer->stop();
        timer->deleteLater();
        if (done)
            answered();
        else if (expired)
            expired();
    });
    timer->start(followPeriod.count());
}

} // namespace detail

void endRequestFollows()
{
    // Deleted at once, not with deleteLater, because the captured callbacks must be destroyed
    // before this returns. findChildren gives a list of its own, so deleting children while
    // walking it is fine.
    for (QTimer* timer : detail::followTimers().findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        delete timer;
}

namespace {

// How often the robot is asked which action it runs.
constexpr std::chrono::milliseconds actionCheck(1000);

// Asks the robot for its current action until it is no longer actionId; the
// answer arrives on the robot's thread, so it is looked for on the next tick.
void followUntilEnded(UnfinishedActions::Id id, uint32_t actionId, std::weak_ptr<IRobotController> controller)
{
    auto* timer = new QTimer(&detail::followTimers());
    auto asked = std::make_shared<IRobotController::RequestFuture<actions::MoveAction>>();
    QObject::connect(timer, &QTimer::timeout, [timer, id, actionId, controller, asked] {
        UnfinishedActions& actions = UnfinishedActions::instance();
        const std::shared_ptr<IRobotController> robot = controller.lock();
        // Also stops when the entry was closed elsewhere, for instance by a reported loss, or when
        // the controller is gone.
        bool ended = !actions.isOpen(id) || !robot;
        if (!ended && asked->valid() && asked->is_ready()) {
            try {
                const actions::MoveAction current = asked->get().result;
                // While following action 7, an answer of 7 keeps the follow going; no action, or
                // action 8, ends it.
                ended = current.isEmpty() || current.getActionId() != actionId;
            } catch (const std::exception&) {
                // Unanswered: a lost connection is said by the robot manager.
            }
            *asked = IRobotController::RequestFuture<actions::MoveAction>();
        }
        if (ended) {
            actions.end(id);
            timer->stop();
            timer->deleteLater();
            return;
        }
        // One request at a time: the next goes out only after the last answer was read and the
        // future reset above. While the robot is disconnected nothing is sent, but the timer keeps
        // ticking.
        if (!asked->valid() && robot->isConnected()) *asked = robot->getCurrentAction();
    });
    timer->start(actionCheck.count());
}

} // namespace

void followOperatorAction(const std::string& robotId, const std::shared_ptr<IRobotController>& robot,
                          const QString& actionName,
                          const IRobotController::RequestFuture<actions::MoveAction>& request, RequestFailed failed)
{
    const UnfinishedActions::Id id = UnfinishedActions::instance().begin(robotId, actionName);
    if (!request.valid()) {
        // An invalid future means the request was never sent; it is said as a loss and not handed
        // to failed.
        UnfinishedActions::instance().lost(id);
        return;
    }
    // Held weakly, so that following an action does not keep the controller alive.
    const std::weak_ptr<IRobotController> controller = robot;
    detail::followUntilReady([request] { return request.is_ready(); },
                             [request, failed, id, controller] {
                                 UnfinishedActions& open = UnfinishedActions::instance();
                                 actions::MoveAction action;
                                 try {
                                     action = request.get().result;
                                 } catch (const std::exception& error) {
                                     if (isConnectionLoss(error)) {
                                         open.lost(id, requestFailureText(error).details);
                                         return;
                                     }
                                     // Said already when the loss came first.
                                     if (open.isOpen(id)) failed(error);
                                     open.end(id);
                                     return;
                                 }
                                 // An empty action leaves nothing to follow, so the entry closes
                                 // without a word.
                                 if (action.isEmpty())
                                     open.end(id);
                                 else
                                     followUntilEnded(id, action.getActionId(), controller);
                             },
                             std::chrono::seconds(30));
}

} // namespace vemo::kairon::pilot_deck
