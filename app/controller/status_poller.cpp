/*
 * Drives the status polling in a loop paced by the status clock: each pass sleeps one tick, looks
 * for a stop and a pause, then sends the requests that are due. Of the polled replies this loop
 * sees only an atomic count, which it reads after a pass without an exception to forgive earlier
 * connection errors. The current action is handled differently: its future is kept between passes,
 * and once ready it is read and announced here. An exception ends its pass and is sorted by kind,
 * from a log line alone to stopping the controller.
 */
#include "controller/status_poller.h"

#include "host_api/controller/controller.h"
#include "core/action_status.h"
#include "core/location.h"
#include "features/motion_planner/path.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/logger.h"
#include "system/util/write_burst.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using std::chrono::milliseconds;
using Item = UpdateInfoItem;

constexpr milliseconds currentActionWait{1000};

} // namespace

StatusPoller::StatusPoller(Robot robot, const UpdateInfoTable& table, MapSynchronisation& maps,
                           PollIntervals& intervals, pilot_deck::NrvnRobotControllerSignalAgent& agent,
                           boost::shared_ptr<system::util::ITimeProvider> clock)
    : robot_(std::move(robot)),
      table_(table),
      maps_(maps),
      intervals_(intervals),
      signals_(agent),
      clock_(std::move(clock))
{
}

// Takes effect at the loop's next check, so a cycle already running still finishes. The thread
// keeps ticking while paused and therefore still notices a stop.
void StatusPoller::pause()
{
    paused_ = true;
}

void StatusPoller::resume()
{
    paused_ = false;
}

bool StatusPoller::isPaused() const
{
    return paused_;
}

void StatusPoller::countAnswer()
{
    ++answers_;
}

void StatusPoller::run()
{
    const system::util::Logger log("Controller.update_thread");
    log.info("updateStatusThread_ Begin.");
    connectionErrors_ = 0;
    currentAction_ = ActionFuture();
    // Consecutive connection errors: a cycle without one, after which the robot
    // has answered something, starts the count again. A failed request throws
    // only in the cycle after its reply, so a cycle without an error alone
    // proves nothing.
    const auto countConnectionError = [&](uint32_t healthBits) {
        // Errors 1 to 5 return here; the sixth makes the test 6 <= 5, which fails, and goes on to
        // the stop.
        if (++connectionErrors_ <= connectionErrorLimit)
            return;
        // Calling an empty std::function throws, and as this runs inside a catch handler the
        // exception would leave run().
        if (robot_.givingUp)
            robot_.givingUp();
        robot_.stop(healthBits);
    };
    while (robot_.running()) {
        // A stop is seen after this sleep: the work thread waits for it.
        clock_->sleepMilliseconds(std::max<int64_t>(1, intervals_.intervalMs("threadProc")));
        // The stop may have come during the sleep; without this second look one more cycle of
        // requests would go out.
        if (!robot_.running())
            break;
        if (paused_)
            continue;
        try {
            statusCycle();
            // The exchange reads and clears in one step, so an answer counted at the same moment
            // is kept for the next look. A cycle that throws never gets here, and its answers stay
            // counted until one that does not.
            if (answers_.exchange(0) > 0)
                connectionErrors_ = 0;
        } catch (const ConnectionLostException& e) {
            log.error("ConnectionLost: %s.", e.fullText().c_str());
            // A lost connection stops the controller at once, without going through the error
            // count or givingUp.
            robot_.stop(Controller::HealthStatusDisconnected);
        } catch (const ConnectionTimeOutException& e) {
            log.error("ConnectionTimeOut: %s.", e.fullText().c_str());
            countConnectionError(Controller::HealthStatusFailure);
        } catch (const ConnectionFailException& e) {
            log.error("ConnectionFail: %s.", e.fullText().c_str());
            countConnectionError(Controller::HealthStatusDisconnected);
        } catch (const system::detail::ExceptionBase& e) {
            // This and the handlers below only log: they neither raise nor clear the connection
            // error count, and the loop goes on.
            log.error("ExceptionBase: %s.", e.fullText().c_str());
        } catch (const std::exception& e) {
            log.error("Exception: %s.", e.what());
        } catch (...) {
            log.error("Unknown Exception.");
        }
    }
    log.info("updateStatusThread_ End.");
}

void StatusPoller::statusCycle()
{
    const auto started = std::chrono::steady_clock::now();
    {
        // The requests of every cycle leave in one write.
        const system::util::WriteBurst burst;
        table_.tryRequest(Item::RobotPose);
        table_.tryRequest(Item::MappingFlag);
        table_.tryRequest(Item::LocalizationFlag);
        table_.tryRequest(Item::UwbMappingFlag);
        table_.tryRequest(Item::LoopClosureFlag);
        if (intervals_.isDue("homeDockDesc")) {
            table_.tryRequest(Item::HomePose);
            table_.tryRequest(Item::HomeDocks);
        }
    }
    // The interval is tested first, so it moves on whenever it is due.
    maps_.poll(intervals_.isDue("map"));
    if (intervals_.isDue("poi"))
        table_.request(Item::Pois);
    if (intervals_.isDue("action"))
        pollCurrentAction();
    const std::pair<const char*, std::vector<Item>> timed[] = {
        {"laser", {Item::LaserScan}},
        {"kdkState", {Item::PowerStatus, Item::SystemResource, Item::LocalizationQuality}},
        {"impactSensorsInfo", {Item::SensorInfo}},
        {"impactSensorValues", {Item::SensorValue}},
        {"sensorsBriefInfo", {Item::SensorBriefInfo}},
        {"baseHealthInfo", {Item::BaseHealth}},
        {"robotConfig", {Item::RobotConfig}},
    };
    // An exception earlier in the cycle, such as a stored error from pollCurrentAction, skips this
    // loop, so these intervals are not even tested in that cycle.
    for (const auto& entry : timed) {
        if (intervals_.isDue(entry.first))
            for (const Item item : entry.second)
                table_.request(item);
    }
    const auto elapsed = [&] {
        return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started).count();
    };
    const auto t1 = elapsed();
    robot_.updateDiagnosisProxy();
    const auto t2 = elapsed();
    // With t1 = 300 and t2 = 1250 the warning shows 1250 ms in total and 950 ms for the proxy; a
    // cycle of exactly 1000 ms logs nothing.
    if (t2 > 1000)
        system::util::Logger("Controller.update_thread")
            .warn("update robot status takes:%d ms, diagnosisProxy takes:%d ms", static_cast<int>(t2),
                  static_cast<int>(t2 - t1));
}

// Each call takes one step: send, keep waiting, drop or announce. A request sent at 0 ms and still
// unanswered at a call at 1000 ms is dropped there, and only the following call sends a new one.
bool StatusPoller::pollCurrentAction()
{
    const int64_t now = clock_->elapsedMilliseconds();
    if (!currentAction_.valid()) {
        currentAction_ = robot_.currentAction();
        currentActionSentMs_ = now;
        return false;
    }
    // Readiness is tested before age, so a reply that has arrived is used however long it took.
    if (!currentAction_.is_ready()) {
        if (now - currentActionSentMs_ >= currentActionWait.count())
            currentAction_ = ActionFuture();
        return false;
    }
    // The member is emptied before get(), so a stored error is thrown once; otherwise later calls
    // would find the same ready future and throw it again.
    const auto reply = std::move(currentAction_);
    currentAction_ = ActionFuture();
    // A stored error passes to the cycle's handler.
    const auto record = reply.get();
    boost::optional<core::ActionStatus> status;
    features::motion_planner::Path remainingPath{std::vector<core::Location>()};
    features::motion_planner::Path remainingMilestones{std::vector<core::Location>()};
    // With a nonzero error code or an invalid action the status and both paths stay empty, and
    // both signals are still emitted with them.
    if (record.errorCode == 0 && record.result.checkActionValid()) {
        status = record.result.getStatus();
        remainingPath = record.result.getRemainingPath();
        remainingMilestones = record.result.getRemainingMilestones();
    }
    emit signals_.signalCurrentActionStatusChanged(status);
    emit signals_.signalPathMilestonesChanged(remainingPath, remainingMilestones);
    return true;
}

} // namespace vemo::robot_platforms::kairon::ctrl
