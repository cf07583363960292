/*
 * Carries out the POI operations against the robot and the local map. Adding, editing and clearing
 * go through storeOnRobot, which sends the command, has awaitRobotTask judge the answer and then
 * runs the local change; erasing a selection has its own loop over the same wait. They share
 * robotKeepsPois_, which awaitRobotTask turns off when a command is unsupported, so that later
 * changes skip the robot. The public operations turn the outcome into an error text or a warning,
 * set the changed flag and announce. Adjusting and driving to a POI send their request without
 * waiting.
 */
#include "poi/plugin/poi_robot_sync.h"

#include "actions/move_action.h"
#include "host_api/commands/operator_change.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "robot_platforms/sdk_exceptions.h"
#include "host_api/services/i_robot.h"
#include "host_api/widgets/prompt_runner.h"
#include "poi/plugin/poi_change_text.h"
#include "poi/records/poi_id.h"

#include <boost/optional.hpp>

#include <QCoreApplication>
#include <QObject>

#include <chrono>
#include <vector>

namespace vemo::kairon::pilot_deck {

namespace {

// awaitRobotTask compares its label with this one to leave out the unsupported warning for a
// clear, so the clear must be sent under this very constant.
const std::string clearPoisLabel = "clear POIs";
const std::string erasePoisLabel = "erase POIs";

// The modes that asyncCurrentRobotGoToPoi passes on only to a robot that supports virtual tracks.
bool isTrackMode(int32_t mode)
{
    return mode == 1 || mode == 2;
}

} // namespace

// selection is kept by reference: poses changed by the move workmode are seen here, and an erase
// empties the plug-in's own map. It must outlive this object.
PoiRobotSync::PoiRobotSync(PoiPluginCalls calls, PoiSelection& selection, const system::util::Logger& log)
    : calls_(std::move(calls)),
      selection_(selection),
      log_(log),
      waitPolicy_(std::make_shared<plugin::RobotWaitPolicy>())
{
}

bool PoiRobotSync::waitRobotTask(const std::string& label, int* error, const RequestFuture& future)
{
    return awaitRobotTask(label, error, future) == TaskOutcome::done;
}

// The error stays -1 unless an answer with a code was read, so it is -1 after a timeout, a cut-off
// or an exception. An unsupported command gives done with -1 as well, so success is told by the
// outcome and not by the error.
PoiRobotSync::TaskOutcome PoiRobotSync::awaitRobotTask(const std::string& label, int* error,
                                                       const RequestFuture& future)
{
    *error = -1;
    const char* const name = label.c_str();
    const auto robot = calls_.robot();
    // Among the unfinished actions while awaited: a robot that goes meanwhile is said there, once.
    OperatorChange change(robot ? robot->getId() : std::string(), poiChangeName(label));
    // 66 rounds of 150 ms make 9.9 s. The callback lets the wait end early, as abandoned, once the
    // controller is gone or no longer connected.
    const auto outcome = waitPolicy_->wait(future, commandRounds, [this] {
        const auto controller = calls_.controller();
        return controller && controller->isConnected();
    });
    // Leaves before the future is read: it has no value yet, and a get on it would block the GUI
    // thread past the deadline.
    if (outcome == plugin::WaitOutcome::timedOut) {
        log_.warn("command %s timeout", name);
        return TaskOutcome::unanswered;
    }
    try {
        if (outcome == plugin::WaitOutcome::abandoned) {
            log_.warn("robot disconnected while waiting command %s", name);
            change.cutOff();
        }
        // A lost connection, reset too (the robot's process was killed), cuts the change off.
        const auto value = change.answerOf(future);
        *error = value.errorCode;
        // Both must hold. A true result with code 5 is refused with error 5, and a false result
        // with code 0 is refused although the error reads 0.
        if (value.result && value.errorCode == 0) {
            return TaskOutcome::done;
        }
        log_.warn("task %s failed", name);
    } catch (const ChangeCutOff&) {
        // An abandoned wait has been logged above; after a ready one the lost connection shows
        // only in the answer itself.
        if (outcome == plugin::WaitOutcome::ready) {
            log_.warn("command %s failed with connection fail", name);
        }
        return TaskOutcome::cutOff;
    } catch (const robot_platforms::UnsupportedCommandException& e) {
        log_.warn("command %s failed with unsupported command", name);
        robotKeepsPois_ = false;
        if (label != clearPoisLabel) {
            showWarningMessage(nullptr, QObject::tr("Warn"),
                               QObject::tr("This command is unsupported, POI will be held in Pilotdeck"),
                               QString::fromStdString(label + ": " + e.message()));
        }
        // Counts as done so that storeOnRobot goes on to make the change locally; with the flag
        // now off, its next calls send nothing.
        return TaskOutcome::done;
    } catch (...) {
        log_.warn("command %s failed with unknown exception", name);
    }
    return TaskOutcome::refused;
}

void PoiRobotSync::sayUnanswered(const std::string& label, const std::vector<core::PoseEntry>& pois) const
{
    // Held in a local while unansweredText uses the raw pointer, which is null when no robot is
    // selected.
    const auto robot = calls_.robot();
    showWarningMessage(nullptr, QObject::tr("Warning"), unansweredText(label, pois, robot.get()));
}

PoiRobotSync::StoreResult PoiRobotSync::storeOnRobot(const std::string& label, const SendCommand& send,
                                               const std::function<void()>& changeLocally)
{
    // Local POIs need no controller, so noController can come back only while the robot keeps
    // them.
    if (robotKeepsPois_) {
        const auto controller = calls_.controller();
        if (!controller) {
            return StoreResult::noController;
        }
        int error = 0;
        switch (awaitRobotTask(label, &error, send(*controller))) {
        case TaskOutcome::done: break;
        case TaskOutcome::refused: return StoreResult::refused;
        case TaskOutcome::unanswered: return StoreResult::unanswered;
        case TaskOutcome::cutOff: return StoreResult::cutOff;
        }
    }
    // Reached with local POIs, after the robot's consent and after an unsupported command; the
    // other outcomes have returned and leave the local map as it was.
    changeLocally();
    return StoreResult::stored;
}

// The flag is set first, so whoever reads it on the announcement finds it set.
void PoiRobotSync::announceChange(IRobotData& data)
{
    data.setPoisChanged(true);
    calls_.announce();
}

bool PoiRobotSync::addPoi(QString* error, const core::PoseEntry& entry)
{
    // The id and duplicate checks run before anything is sent, so a name already in the local map
    // costs no robot command. The refusal text comes from poiIdRefusal, hence the null.
    if (!validatePoiId(nullptr, entry.name)) {
        *error = poiIdRefusal(entry.name);
        return false;
    }
    IRobotData* data = calls_.data();
    if (!data) {
        *error =
            withPoiLine(QCoreApplication::translate("QObject", "failed to get current mutable robot data"), {entry});
        return false;
    }
    if (data->getPois().count(entry.name) > 0) {
        *error = QCoreApplication::translate("QObject", "duplicated POI ID: %1").arg(QString::fromStdString(entry.name));
        return false;
    }
    const auto stored = storeOnRobot(
        "add POI", [&entry](IRobotController& robot) { return robot.addPoi(entry); },
        [data, &entry] { data->addPoi(entry); });
    const QString failed = QCoreApplication::translate("QObject", "Set POI failed or timeout");
    switch (stored) {
    case StoreResult::stored: break;
    case StoreResult::noController:
        *error = withPoiLine(QCoreApplication::translate("QObject", "no robot controller"), {entry});
        return false;
    case StoreResult::refused: *error = withPoiLine(failed, {entry}); return false;
    case StoreResult::unanswered:
        *error = failed + QLatin1Char('\n') + unansweredText("add POI", {entry}, calls_.robot().get());
        return false;
    // Said already: no second word.
    case StoreResult::cutOff: error->clear(); return false;
    }
    // Only a stored POI gets here; a failed add changes nothing and announces nothing.
    announceChange(*data);
    return true;
}

// Neither sets the changed flag nor announces, so applySelectedPois can store several POIs and
// announce once. A caller has to do both.
PoiRobotSync::StoreResult PoiRobotSync::storeEditedPoi(IRobotData& data, const core::PoseEntry& entry)
{
    return storeOnRobot(
        "edit POI", [&entry](IRobotController& robot) { return robot.editPoi(entry); },
        [&data, &entry] { data.editPoi(entry); });
}

void PoiRobotSync::movePoiToRobotPose(const std::string& id)
{
    IRobotData* data = calls_.data();
    core::PoseEntry entry;
    if (!data || !data->getPoi(id, entry)) {
        return;
    }
    // Only the pose of the copy is replaced; the name and metadata go back as they were.
    entry.pose = data->getPose();
    const StoreResult stored = storeEditedPoi(*data, entry);
    if (stored == StoreResult::noController) {
        return;
    }
    announceChange(*data);
    if (stored == StoreResult::unanswered) {
        sayUnanswered("edit POI", {entry});
    }
}

void PoiRobotSync::applySelectedPois()
{
    IRobotData* data = calls_.data();
    // Checked once for the whole selection; with local POIs a missing controller is no obstacle.
    if (!data || (robotKeepsPois_ && !calls_.controller())) {
        return;
    }
    std::vector<core::PoseEntry> unanswered;
    // A refused or unanswered POI does not stop the rest. With A, B and C selected and B
    // unanswered, C is still sent and the warning names B; if B is cut off, C is not sent.
    for (const auto& selected : selection_) {
        const StoreResult stored = storeEditedPoi(*data, selected.second);
        if (stored == StoreResult::unanswered) unanswered.push_back(selected.second);
        // The robot went: the others could not reach it either.
        if (stored == StoreResult::cutOff) break;
    }
    data->setPoisChanged(true);
    calls_.leaveSelectWorkmode();
    calls_.announce();
    if (!unanswered.empty()) {
        sayUnanswered("edit POI", unanswered);
    }
}

bool PoiRobotSync::clearPois()
{
    IRobotData* data = calls_.data();
    if (!data) {
        return false;
    }
    const auto stored = storeOnRobot(
        clearPoisLabel, [](IRobotController& robot) { return robot.clearPois(); }, [data] { data->clearPois(); });
    // Nothing was sent or changed, so the workmode and the views are left alone; the other
    // failures still leave the workmode and announce.
    if (stored == StoreResult::noController) {
        return false;
    }
    data->setPoisChanged(true);
    calls_.leaveSelectWorkmode();
    calls_.announce();
    if (stored == StoreResult::unanswered) {
        sayUnanswered(clearPoisLabel);
    }
    return stored == StoreResult::stored;
}

// True means that the erase was carried through, not that every POI went: one that was refused or
// unanswered stays in the local map, though the selection is emptied all the same.
bool PoiRobotSync::eraseSelectedPois()
{
    IRobotData* data = calls_.data();
    if (!calls_.selectWorkmodeActive() || !data) {
        return false;
    }
    std::vector<core::PoseEntry> pois;
    for (const auto& selected : selection_) {
        pois.push_back(selected.second);
    }
    std::vector<core::PoseEntry> unanswered;
    if (robotKeepsPois_) {
        // Decided once: a robot that turns out not to keep POIs still gets every erase.
        const auto controller = calls_.controller();
        if (!controller) {
            return false;
        }
        for (const core::PoseEntry& poi : pois) {
            int error = 0;
            const TaskOutcome outcome = awaitRobotTask(erasePoisLabel, &error, controller->erasePoi(poi.name));
            if (outcome == TaskOutcome::done) data->erasePoi(poi.name);
            if (outcome == TaskOutcome::unanswered) unanswered.push_back(poi);
            // The robot went: the others could not reach it either.
            if (outcome == TaskOutcome::cutOff) break;
        }
    } else {
        for (const core::PoseEntry& poi : pois) {
            data->erasePoi(poi.name);
        }
    }
    data->setPoisChanged(true);
    // Announced on both sides of leaving the workmode: first with the selection empty, then with
    // the workmode left.
    selection_.clear();
    calls_.announce();
    calls_.leaveSelectWorkmode();
    calls_.announce();
    if (!unanswered.empty()) {
        sayUnanswered(erasePoisLabel, unanswered);
    }
    return true;
}

// True says only that the request was sent. With local POIs the robot is not asked.
bool PoiRobotSync::adjustPois()
{
    const auto controller = robotKeepsPois_ ? calls_.controller() : nullptr;
    if (!controller) {
        return false;
    }
    // The adjusted list arrives with the controller's next POI poll.
    controller->adjustPois();
    return true;
}

void PoiRobotSync::asyncCurrentRobotGoToPoi(const std::string& id, features::motion_planner::MoveOptions& options)
{
    const auto controller = calls_.controller();
    boost::optional<core::PoseEntryMap> pois;
    // The optional tells a missing robot from an empty map: the first is logged as a null map, the
    // second as a POI not found.
    if (const IRobotData* data = calls_.data()) pois = data->getPois();
    const char* const name = id.c_str();
    if (!controller) {
        log_.warn("asyncCurrentRobotGoToPoi(\"%s\"), currRobtCtrl is null.", name);
        return;
    }
    if (!pois) {
        log_.warn("asyncCurrentRobotGoToPoi(\"%s\"), currPoiMap is null.", name);
        return;
    }
    const auto poi = pois->find(id);
    if (poi == pois->end()) {
        log_.warn("asyncCurrentRobotGoToPoi(\"%s\"), POI not found.", name);
        return;
    }
    // Stands before the yaw is written, so the early returns leave the caller's options unchanged.
    if (isTrackMode(options.mode) && !controller->isVirtualTrackSupported()) {
        return;
    }
    const core::Pose& pose = poi->second.pose;
    // The location below carries x, y and z only, so the POI's heading has to travel in the
    // options.
    options.yaw = pose.yaw;
    controller->moveTo({core::Location{pose.x, pose.y, pose.z}}, options);
}

} // namespace vemo::kairon::pilot_deck
