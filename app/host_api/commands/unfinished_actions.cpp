/*
 * Keeps the operator's open actions and warns once when a lost link leaves one in doubt. begin
 * hands out an id and end closes it silently. A loss, reported for one action or through robotLost
 * for the whole robot, erases the entry before its warning is queued, so whichever report comes
 * second finds nothing to say. leftToRobot closes a robot's actions after a disconnect by the
 * operator, with one box for them all.
 */
#include "host_api/commands/unfinished_actions.h"

#include "host_api/widgets/prompt_runner.h"
#include "system/util/logger.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>

#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

QString lostText(const std::string& robotId, const QString& actionName)
{
    if (robotId.empty())
        return QCoreApplication::translate(
                   "UnfinishedActions", "The connection to the robot was lost during \"%1\": it may not have finished.")
            .arg(actionName);
    return QCoreApplication::translate("UnfinishedActions",
                                       "The connection to robot %1 was lost during \"%2\": it may not have finished.")
        .arg(QString::fromStdString(robotId), actionName);
}

QString droppedText(const std::string& robotId, const QString& actionName)
{
    return QCoreApplication::translate("UnfinishedActions",
                                       "Robot %1 stopped answering and its connection was dropped during \"%2\": it "
                                       "may not have finished.")
        .arg(QString::fromStdString(robotId), actionName);
}

QString leftText(const std::string& robotId, const QString& actionName)
{
    return QCoreApplication::translate("UnfinishedActions",
                                       "You disconnected from robot %1 during \"%2\": the robot may still carry it "
                                       "through.")
        .arg(QString::fromStdString(robotId), actionName);
}

} // namespace

UnfinishedActions& UnfinishedActions::instance()
{
    static UnfinishedActions actions;
    return actions;
}

UnfinishedActions::Id UnfinishedActions::begin(const std::string& robotId, const QString& actionName)
{
    // Ids count up, so one kept after its action ended does not close a later action.
    const Id id = next_++;
    open_.emplace(id, Open{robotId, actionName});
    return id;
}

void UnfinishedActions::end(Id id)
{
    open_.erase(id);
}

bool UnfinishedActions::isOpen(Id id) const
{
    return open_.count(id) != 0;
}

void UnfinishedActions::lost(Id id, const QString& details)
{
    const auto found = open_.find(id);
    if (found == open_.end()) return;
    // Copied because the erase destroys the entry, while the log and the texts below still need
    // its robot and name.
    const Open action = found->second;
    open_.erase(found);
    // Without a robot id, or with no linkDropped_ set, the action counts as a plain loss;
    // droppedText therefore always has an id to name.
    const bool dropped = !action.robotId.empty() && linkDropped_ && linkDropped_(action.robotId);
    system::util::Logger("vemo.kairon.pilot_deck.UnfinishedActions")
        .warn(dropped ? "robot %s stopped answering and its connection was dropped during %s; it may not have "
                        "finished."
                      : "the connection to robot %s was lost during %s; it may not have finished.",
              action.robotId.c_str(), action.actionName.toStdString().c_str());
    const QString text =
        dropped ? droppedText(action.robotId, action.actionName) : lostText(action.robotId, action.actionName);
    // Posted, not timed: what the robot manager heard of the link before is shown first.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [title = action.actionName, text, details] { showWarningMessage(nullptr, title, text, details); },
        Qt::QueuedConnection);
}

void UnfinishedActions::robotLost(const std::string& robotId)
{
    // The ids are gathered first because lost erases from open_, which would pull the entry from
    // under a loop still standing on it.
    std::vector<Id> ofRobot;
    for (const auto& entry : open_)
        if (entry.second.robotId == robotId) ofRobot.push_back(entry.first);
    // Each action gets its own warning: three open actions queue three boxes, unlike leftToRobot,
    // which joins them.
    for (const Id id : ofRobot) lost(id);
}

void UnfinishedActions::leftToRobot(const std::string& robotId)
{
    QStringList lines;
    QString title;
    for (auto entry = open_.begin(); entry != open_.end();) {
        // Only entries of other robots are stepped over here; for a match, erase returns the next
        // entry, so stepping again would skip one.
        if (entry->second.robotId != robotId) {
            ++entry;
            continue;
        }
        system::util::Logger("vemo.kairon.pilot_deck.UnfinishedActions")
            .warn("robot %s was disconnected by the operator during %s; it may still carry it through.",
                  robotId.c_str(), entry->second.actionName.toStdString().c_str());
        lines << leftText(robotId, entry->second.actionName);
        // The first match names the box: with "A" and "B" open on the robot, it is titled "A" and
        // holds a line for each.
        if (title.isEmpty()) title = entry->second.actionName;
        entry = open_.erase(entry);
    }
    // With ending_ set the entries are still logged and closed, but no box is shown.
    if (lines.isEmpty() || ending_) return;
    // Shown on a later turn of the event loop, so the caller finishes before the box comes up; the
    // title and text are captured by value to last until then.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [title, text = lines.join('\n')] { showWarningMessage(nullptr, title, text); });
}

} // namespace vemo::kairon::pilot_deck
