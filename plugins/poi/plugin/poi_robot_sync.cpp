#include "poi/plugin/poi_robot_sync.h"

#include "actions/move_action.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "robot_platforms/sdk_exceptions.h"
#include "host_api/widgets/prompt_runner.h"
#include "poi/records/poi_id.h"

#include <boost/optional.hpp>

#include <QCoreApplication>
#include <QObject>

#include <chrono>
#include <vector>

namespace vemo::kairon::pilot_deck {

namespace {

// About 9.9 s in all.
const plugin::WaitRounds poiCommandRounds{66, std::chrono::milliseconds(150)};
const std::string clearPoisLabel = "clear POIs";

bool isTrackMode(int32_t mode)
{
    return mode == 1 || mode == 2;
}

} // namespace

PoiRobotSync::PoiRobotSync(PoiPluginCalls calls, PoiSelection& selection, const system::util::Logger& log)
    : calls_(std::move(calls)),
      selection_(selection),
      log_(log),
      waitPolicy_(std::make_shared<plugin::RobotWaitPolicy>())
{
}

bool PoiRobotSync::waitRobotTask(const std::string& label, int* error, const RequestFuture& future)
{
    *error = -1;
    const char* const name = label.c_str();
    const auto outcome = waitPolicy_->wait(future, poiCommandRounds, [this] {
        const auto controller = calls_.controller();
        return controller && controller->isConnected();
    });
    if (outcome == plugin::WaitOutcome::abandoned) {
        log_.warn("robot disconnected while waiting command %s", name);
        return false;
    }
    if (outcome == plugin::WaitOutcome::timedOut) {
        log_.warn("command %s timeout", name);
        return false;
    }
    try {
        const auto value = future.get();
        *error = value.errorCode;
        if (value.result && value.errorCode == 0) {
            return true;
        }
        log_.warn("task %s failed", name);
    } catch (const robot_platforms::UnsupportedCommandException& e) {
        log_.warn("command %s failed with unsupported command", name);
        robotKeepsPois_ = false;
        if (label != clearPoisLabel) {
            showWarningMessage(nullptr, QObject::tr("Warn"),
                               QObject::tr("This command is unsupported, POI will be held in Pilotdeck"),
                               QString::fromStdString(label + ": " + e.message()));
        }
        return true;
    } catch (const robot_platforms::ConnectionFailException&) {
        log_.warn("command %s failed with connection fail", name);
    } catch (...) {
        log_.warn("command %s failed with unknown exception", name);
    }
    return false;
}

PoiRobotSync::StoreResult PoiRobotSync::storeOnRobot(const std::string& label, const SendCommand& send,
                                               const std::function<void()>& changeLocally)
{
    if (robotKeepsPois_) {
        const auto controller = calls_.controller();
        if (!controller) {
            return StoreResult::noController;
        }
        int error = 0;
        if (!waitRobotTask(label, &error, send(*controller))) {
            return StoreResult::refused;
        }
    }
    changeLocally();
    return StoreResult::stored;
}

void PoiRobotSync::announceChange(IRobotData& data)
{
    data.setPoisChanged(true);
    calls_.announce();
}

bool PoiRobotSync::addPoi(QString* error, const core::PoseEntry& entry)
{
    if (!validatePoiId(nullptr, entry.name)) {
        *error = poiIdRefusal(entry.name);
        return false;
    }
    IRobotData* data = calls_.data();
    if (!data) {
        *error = QCoreApplication::translate("QObject", "failed to get current mutable robot data");
        return false;
    }
    if (data->getPois().count(entry.name) > 0) {
        *error = QCoreApplication::translate("QObject", "duplicated POI ID: %1").arg(QString::fromStdString(entry.name));
        return false;
    }
    const auto stored = storeOnRobot(
        "add POI", [&entry](IRobotController& robot) { return robot.addPoi(entry); },
        [data, &entry] { data->addPoi(entry); });
    const QString id = QString::fromStdString(entry.name);
    if (stored == StoreResult::noController) {
        *error = QCoreApplication::translate("QObject", "%1\nPOI: %2")
                     .arg(QCoreApplication::translate("QObject", "no robot controller"), id);
        return false;
    }
    if (stored == StoreResult::refused) {
        *error = QCoreApplication::translate("QObject", "%1\nPOI: %2")
                     .arg(QCoreApplication::translate("QObject", "Set POI failed or timeout"), id);
        return false;
    }
    announceChange(*data);
    return true;
}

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
    entry.pose = data->getPose();
    if (storeEditedPoi(*data, entry) == StoreResult::noController) {
        return;
    }
    announceChange(*data);
}

void PoiRobotSync::applySelectedPois()
{
    IRobotData* data = calls_.data();
    if (!data || (robotKeepsPois_ && !calls_.controller())) {
        return;
    }
    for (const auto& selected : selection_) {
        storeEditedPoi(*data, selected.second);
    }
    data->setPoisChanged(true);
    calls_.leaveSelectWorkmode();
    calls_.announce();
}

bool PoiRobotSync::clearPois()
{
    IRobotData* data = calls_.data();
    if (!data) {
        return false;
    }
    const auto stored = storeOnRobot(
        clearPoisLabel, [](IRobotController& robot) { return robot.clearPois(); }, [data] { data->clearPois(); });
    if (stored == StoreResult::noController) {
        return false;
    }
    data->setPoisChanged(true);
    calls_.leaveSelectWorkmode();
    calls_.announce();
    return stored == StoreResult::stored;
}

bool PoiRobotSync::eraseSelectedPois()
{
    IRobotData* data = calls_.data();
    if (!calls_.selectWorkmodeActive() || !data) {
        return false;
    }
    std::vector<std::string> ids;
    for (const auto& selected : selection_) {
        ids.push_back(selected.first);
    }
    if (robotKeepsPois_) {
        // Decided once: a robot that turns out not to keep POIs still gets every erase.
        const auto controller = calls_.controller();
        if (!controller) {
            return false;
        }
        for (const std::string& id : ids) {
            int error = 0;
            if (waitRobotTask("erase POIs", &error, controller->erasePoi(id))) {
                data->erasePoi(id);
            }
        }
    } else {
        for (const std::string& id : ids) {
            data->erasePoi(id);
        }
    }
    data->setPoisChanged(true);
    selection_.clear();
    calls_.announce();
    calls_.leaveSelectWorkmode();
    calls_.announce();
    return true;
}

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
    if (isTrackMode(options.mode) && !controller->isVirtualTrackSupported()) {
        return;
    }
    const core::Pose& pose = poi->second.pose;
    options.yaw = pose.yaw;
    controller->moveTo({core::Location{pose.x, pose.y, pose.z}}, options);
}

} // namespace vemo::kairon::pilot_deck
