// The operations that change the POI set and keep the robot's POI list and the
// local one in step: while the robot keeps POIs, each change is sent to it and
// awaited before the local map changes; a robot that refuses a POI command as
// unsupported makes the POIs local until it disconnects. A change whose answer
// does not come is said as one the robot may still make, and one whose robot
// went during the wait is said once as an unfinished action; the robot's next
// POI refresh then shows what it holds. The plug-in owns it and answers its
// POI operations through it. GUI thread; each robot wait blocks it for at most
// about 9.9 s.
#pragma once

#include "framework/robot_wait_policy.h"
#include "host_api/controller/robot_async_request_promise_result.h"
#include "poi/plugin/poi_plugin_calls.h"

#include "core/pose_entry.h"
#include "features/motion_planner/move_options.h"
#include "system/util/logger.h"

#include <boost/thread/future.hpp>

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IRobotController;

class PoiRobotSync {
public:
    using RequestFuture = boost::shared_future<RobotAsyncRequestPromiseResult<bool>>;
    enum class TaskOutcome {
        done,
        refused,
        // No answer by the deadline: the robot may still make the change.
        unanswered,
        // The robot went during the wait, said already as an unfinished action.
        cutOff,
    };
    enum class StoreResult { stored, refused, noController, unanswered, cutOff };
    // The wait for one POI command's answer: about 9.9 s in all.
    static constexpr plugin::WaitRounds commandRounds{66, std::chrono::milliseconds(150)};

    // log: the plug-in core's logger, which outlives this object.
    PoiRobotSync(PoiPluginCalls calls, PoiSelection& selection, const system::util::Logger& log);

    // False with the reason logged; true also when the robot refused as
    // unsupported, which makes the POIs local until it disconnects.
    bool waitRobotTask(const std::string& label, int* error, const RequestFuture& future);
    // waitRobotTask's wait, telling why it failed.
    TaskOutcome awaitRobotTask(const std::string& label, int* error, const RequestFuture& future);
    // The warning that the robot did not answer the change of label on pois.
    void sayUnanswered(const std::string& label, const std::vector<core::PoseEntry>& pois = {}) const;
    bool addPoi(QString* error, const core::PoseEntry& entry);
    // The store rule with the robot command editpoi.
    StoreResult storeEditedPoi(IRobotData& data, const core::PoseEntry& entry);
    void movePoiToRobotPose(const std::string& id);
    // Each POI the robot did not answer is named in one warning.
    void applySelectedPois();
    // False when the robot refused, timed out or went away and the local POIs were kept.
    bool clearPois();
    bool eraseSelectedPois();
    bool adjustPois();
    // Changes options' yaw to the POI's.
    void asyncCurrentRobotGoToPoi(const std::string& id, features::motion_planner::MoveOptions& options);
    // setPoisChanged and sigUpdatePois.
    void announceChange(IRobotData& data);

    bool robotKeepsPois() const { return robotKeepsPois_; }
    // The next robot is asked to keep POIs again.
    void robotDisconnected() { robotKeepsPois_ = true; }
    void setWaitPolicy(std::shared_ptr<plugin::RobotWaitPolicy> policy) { waitPolicy_ = std::move(policy); }
    const std::shared_ptr<plugin::RobotWaitPolicy>& waitPolicy() const { return waitPolicy_; }

private:
    using SendCommand = std::function<RequestFuture(IRobotController&)>;
    // While the robot keeps the POIs, send and wait, and change the local map
    // only on success; otherwise change it at once.
    StoreResult storeOnRobot(const std::string& label, const SendCommand& send,
                             const std::function<void()>& changeLocally);

    const PoiPluginCalls calls_;
    PoiSelection& selection_;
    const system::util::Logger& log_;
    bool robotKeepsPois_ = true;
    std::shared_ptr<plugin::RobotWaitPolicy> waitPolicy_;
};

} // namespace vemo::kairon::pilot_deck
