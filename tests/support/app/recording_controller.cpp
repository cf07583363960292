/*
 * Turns each request into one line of text whose first word names it, and answers it from a script
 * kept under that name. A scripted request takes its answer, settles a promise with it, journals
 * the line, runs the call hook and then returns the future. A few requests skip the script and
 * answer from stored values. One mutex guards the script, the journal and the kept arguments; it
 * is not recursive, so the code lets go of it before calling the hook, releasing held answers or
 * entering another method that locks.
 */
#include "recording_controller.h"

#include "features/sweep_motion_options.h"
#include "robot_platforms/sdk_exceptions.h"

#include <json/json.h>

#include <sstream>

namespace vemo::kairon::pilot_deck::test {

namespace {

std::string firstWord(const std::string& line)
{
    // A line without a space, such as "backHome", is its own first word: find gives npos and
    // substr takes the rest.
    return line.substr(0, line.find(' '));
}

std::string word(bool value)
{
    return value ? "true" : "false";
}

std::string number(features::location_provider::MapKind kind)
{
    return std::to_string(static_cast<int>(kind));
}

// "0x12": the flags word as the move options write it.
std::string flagsWord(const features::motion_planner::MoveOptions& options)
{
    std::ostringstream word;
    word << "0x" << std::hex << options.flags;
    return word.str();
}

// Requests succeed with a value-initialised result; for bool that would be false, which is what a
// refusal carries, hence the specialisation.
template <typename X>
X doneValue()
{
    return X{};
}

template <>
bool doneValue<bool>()
{
    return true;
}

} // namespace

RecordingController::RecordingController()
    : FakeController([](const std::string&, int) { return ConnectScript{}; }, [] {})
{
}

RecordingController::~RecordingController() = default;

void RecordingController::answer(const std::string& request, Answer answer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Stands until replaced, and applies once the answers queued by answerNext and failNext are
    // used up.
    answers_[request] = answer;
}

void RecordingController::answerNext(const std::string& request, std::vector<Answer> answers)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto& queue = nextAnswers_[request];
    // Appended, so several calls add up: {Refused, Failed} makes the next two requests of that
    // name refuse and fail, and the third falls back to the standing answer.
    queue.insert(queue.end(), answers.begin(), answers.end());
}

void RecordingController::releaseHeld()
{
    std::vector<std::function<void()>> held;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out so that the promises are fulfilled outside the lock: a continuation may send
        // another request, which locks the mutex. An answer held during the loop waits for the
        // next release.
        held.swap(held_);
    }
    for (auto& answer : held) answer();
}

void RecordingController::setCallHook(CallHook hook)
{
    std::lock_guard<std::mutex> lock(mutex_);
    hook_ = std::move(hook);
}

std::vector<std::string> RecordingController::journal() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return journal_;
}

std::vector<std::string> RecordingController::journalOf(const std::vector<std::string>& names) const
{
    std::vector<std::string> lines;
    for (const std::string& line : journal()) {
        for (const std::string& name : names) {
            // The whole first word must match: "addLine" does not pick up "addLines 0 2". Lines
            // keep their journal order, and a name listed twice yields its lines twice.
            if (firstWord(line) == name) lines.push_back(line);
        }
    }
    return lines;
}

void RecordingController::setMapKinds(std::vector<MapKind> kinds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    kinds_ = std::move(kinds);
}

void RecordingController::setDeviceInfo(const robot_platforms::kairon::ctrl::ControllerDeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(mutex_);
    info_ = info;
}

void RecordingController::getCachedDeviceInfo(robot_platforms::kairon::ctrl::ControllerDeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(mutex_);
    info = info_;
}

void RecordingController::record(const std::string& line)
{
    CallHook hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        journal_.push_back(line);
        // The hook runs from a copy after the lock is gone, so it may read the journal, change the
        // script or replace itself. Its own line is already in the journal by then.
        hook = hook_;
    }
    if (hook) hook(line);
}

Answer RecordingController::scriptedAnswer(const std::string& line)
{
    const std::string name = firstWord(line);
    std::lock_guard<std::mutex> lock(mutex_);
    // One-shot answers come first, then the standing one, then Done. Asking with [] leaves an
    // empty queue behind for the name, which counts as nothing queued.
    auto& next = nextAnswers_[name];
    if (!next.empty()) {
        const Answer scripted = next.front();
        next.pop_front();
        return scripted;
    }
    const auto found = answers_.find(name);
    return found != answers_.end() ? found->second : Answer::Done;
}

// Settles the promise as scripted; false when the request is to get an empty future.
template <typename Promise, typename Value>
bool RecordingController::settle(const std::shared_ptr<Promise>& promise, const std::string& line, Answer scripted,
                                 Value done, Value refused)
{
    switch (scripted) {
    case Answer::Thrown: {
        // failNext queues one failure for each Thrown it adds, which is what front relies on. The
        // future has not been handed out yet, so no continuation runs under the lock.
        std::lock_guard<std::mutex> lock(mutex_);
        auto& failures = failures_[firstWord(line)];
        promise->set_exception(failures.front());
        failures.pop_front();
        break;
    }
    case Answer::Done: promise->set_value(std::move(done)); break;
    case Answer::Refused: promise->set_value(std::move(refused)); break;
    case Answer::Failed:
        promise->set_exception(robot_platforms::ConnectionFailException("connection fail"));
        break;
    case Answer::Unsupported:
        promise->set_exception(robot_platforms::UnsupportedCommandException("unsupported command"));
        break;
    case Answer::Broken:
        promise->set_exception(robot_platforms::OperationFailException("operation fail"));
        break;
    // The promise is dropped and the caller returns a default-constructed future instead; the
    // request is still journalled.
    case Answer::Empty: return false;
    case Answer::Held: {
        std::lock_guard<std::mutex> lock(mutex_);
        // The lambda shares ownership of the promise, which keeps the future pending after the
        // request returns rather than broken. It carries the Done value, so a held request
        // succeeds when released.
        held_.push_back([promise, done]() mutable { promise->set_value(std::move(done)); });
        break;
    }
    }
    return true;
}

// For replies without an error code: a refusal is a value-initialised T, such as false or an empty
// list.
template <typename T>
RecordingController::Future<T> RecordingController::plainReply(const std::string& line, T value)
{
    auto promise = std::make_shared<boost::promise<T>>();
    Future<T> future = promise->get_future().share();
    // Settled before the line is recorded, so the hook finds the reply ready or, if held, already
    // there for releaseHeld to release. A script change made in the hook applies from the next
    // request on.
    const bool settled = settle(promise, line, scriptedAnswer(line), std::move(value), T{});
    record(line);
    return settled ? future : Future<T>{};
}

void RecordingController::queueActions(const std::string& request,
                                       std::vector<boost::shared_ptr<core::detail::ActionImpl>> actions)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto& queue = actions_[request];
    // Actions wait here in order until actionReply takes one for a request that succeeds;
    // moveToLocation, moveBy, moveByTheta and recoverLocalization answer with a
    // default-constructed action and do not draw on them.
    queue.insert(queue.end(), actions.begin(), actions.end());
}

void RecordingController::failNext(const std::string& request, boost::exception_ptr failure)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Marker and failure go in under one lock, so both queues keep the same order. The marker
    // joins the same queue as answerNext's answers: after answerNext with Refused, the failure
    // comes second.
    nextAnswers_[request].push_back(Answer::Thrown);
    failures_[request].push_back(std::move(failure));
}

RecordingController::RequestFuture<actions::MoveAction> RecordingController::actionReply(const std::string& line)
{
    const Answer scripted = scriptedAnswer(line);
    actions::MoveAction action;
    // An action is taken just for Done and Held. If "backHome" has one action queued and is
    // refused first, the action stays for the next call. With none queued, the result holds a
    // default-constructed action.
    if (scripted == Answer::Done || scripted == Answer::Held) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto& queue = actions_[firstWord(line)];
        if (!queue.empty()) {
            action = actions::MoveAction(queue.front());
            queue.pop_front();
        }
    }
    using Result = RobotAsyncRequestPromiseResult<actions::MoveAction>;
    auto promise = std::make_shared<boost::promise<Result>>();
    RequestFuture<actions::MoveAction> future = promise->get_future().share();
    const bool settled = settle(promise, line, scripted, Result{action, 0}, Result{{}, 7});
    record(line);
    return settled ? future : RequestFuture<actions::MoveAction>{};
}

// Unlike actionReply, builds the Done value itself and takes nothing from the action queues; bool
// requests get true with 0, or false with 7 when refused.
template <typename X>
RecordingController::RequestFuture<X> RecordingController::reply(const std::string& line)
{
    auto promise = std::make_shared<boost::promise<RobotAsyncRequestPromiseResult<X>>>();
    RequestFuture<X> future = promise->get_future().share();
    const bool settled = settle(promise, line, scriptedAnswer(line), RobotAsyncRequestPromiseResult<X>{doneValue<X>(), 0},
                                RobotAsyncRequestPromiseResult<X>{X{}, 7});
    record(line);
    return settled ? future : RequestFuture<X>{};
}

RecordingController::RequestFuture<actions::MoveAction> RecordingController::moveToLocation(const Location& target,
                                                                                          const MoveOptions& options)
{
    std::ostringstream line;
    line << "moveToLocation " << target.x << " " << target.y << " " << flagsWord(options);
    return reply<actions::MoveAction>(line.str());
}

RecordingController::RequestFuture<actions::MoveAction> RecordingController::moveTo(
    const std::vector<Location>& points, const MoveOptions& options)
{
    {
        // Kept before the reply, so the hook can read them, and kept whatever the answer is. The
        // journal line has the point count and the flags, as in "moveTo 3 0x12"; the rest is read
        // through lastWayPoints and lastMoveOptions.
        const std::lock_guard<std::mutex> lock(mutex_);
        wayPoints_ = points;
        moveOptions_ = options;
    }
    return actionReply("moveTo " + std::to_string(points.size()) + " " + flagsWord(options));
}

RecordingController::MoveOptions RecordingController::lastMoveOptions() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return moveOptions_;
}

std::vector<RecordingController::Location> RecordingController::lastWayPoints() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return wayPoints_;
}

RecordingController::RequestFuture<actions::MoveAction> RecordingController::moveBy(const core::Direction& direction)
{
    return reply<actions::MoveAction>("moveBy " + std::to_string(direction.value()));
}

RecordingController::RequestFuture<actions::MoveAction> RecordingController::moveByTheta(float theta)
{
    std::ostringstream line;
    // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
    line << "moveByTheta " << theta;
    return reply<actions::MoveAction>(line.str());
}

RecordingController::RequestFuture<actions::MoveAction> RecordingController::recoverLocalization(
    const RectangleF& area, const features::motion_planner::RecoverLocalizationOptions& options)
{
    std::ostringstream line;
    line << "recoverLocalization " << area.x << " " << area.y << " " << area.width << " " << area.height;
    // Marks that at least one of the three options is set, without telling which or its value.
    if (options.max_recover_time || options.recover_movement_type || options.observation) line << " with options";
    return reply<actions::MoveAction>(line.str());
}

RecordingController::RequestFuture<actions::MoveAction> RecordingController::backHome()
{
    return actionReply("backHome");
}

RecordingController::RequestFuture<actions::MoveAction> RecordingController::enterElevator(
    const std::string& elevatorId)
{
    return actionReply("enterElevator " + elevatorId);
}

RecordingController::RequestFuture<actions::MoveAction> RecordingController::leaveElevator(
    const std::string& elevatorId, const Location& target)
{
    std::ostringstream line;
    line << "leaveElevator " << elevatorId << " " << target.x << " " << target.y << " " << target.z;
    return actionReply(line.str());
}

void RecordingController::cancelCurrentAction()
{
    record("cancelCurrentAction");
}

RecordingController::RequestFuture<bool> RecordingController::setMapUpdate(bool enable, MapKind kind)
{
    return reply<bool>("setMapUpdate " + word(enable) + " " + number(kind));
}

RecordingController::RequestFuture<bool> RecordingController::setMapLocalization(bool enable)
{
    return reply<bool>("setMapLocalization " + word(enable));
}

RecordingController::RequestFuture<bool> RecordingController::setLoopClosure(bool enable)
{
    return reply<bool>("setLoopClosure " + word(enable));
}

RecordingController::RequestFuture<bool> RecordingController::clearLines(ArtifactUsage usage)
{
    return reply<bool>("clearLines " + std::to_string(static_cast<int>(usage)));
}

RecordingController::RequestFuture<bool> RecordingController::clearMap(MapKind kind)
{
    return reply<bool>("clearMap " + number(kind));
}

RecordingController::Future<std::vector<RecordingController::MapKind>> RecordingController::getMapKinds()
{
    boost::promise<std::vector<MapKind>> promise;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Answered from the stored list without asking the script. The value is taken before the
        // hook runs, so a hook that changes the kinds affects the next call. The future shares the
        // promise's state and outlives it.
        promise.set_value(kinds_);
    }
    record("getMapKinds");
    return promise.get_future().share();
}

RecordingController::RequestFuture<bool> RecordingController::setPose(const Pose& pose)
{
    std::ostringstream line;
    line << "setPose " << pose.x << " " << pose.y << " " << pose.yaw;
    return reply<bool>(line.str());
}

RecordingController::RequestFuture<bool> RecordingController::setMapAndPose(const Pose&, const Map&)
{
    return reply<bool>("setMapAndPose");
}

RecordingController::RequestFuture<bool> RecordingController::setMapData(const Map& map, MapType type, MapKind kind,
                                                                         bool partially)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Kept even when the script refuses or fails the request, so lastMap shows what was sent,
        // not what was accepted.
        map_ = map;
    }
    return reply<bool>("setMapData " + std::to_string(static_cast<int>(type)) + " " + number(kind) + " " +
                       word(partially));
}

RecordingController::RequestFuture<bool> RecordingController::setHomePose(const Pose& pose)
{
    std::ostringstream line;
    line << "setHomePose " << pose.x << " " << pose.y;
    return reply<bool>(line.str());
}

RecordingController::RequestFuture<bool> RecordingController::setHomeDocks(const std::vector<PoseEntry>& docks)
{
    return reply<bool>("setHomeDocks " + std::to_string(docks.size()));
}

RecordingController::RequestFuture<bool> RecordingController::addLines(const std::vector<Line>& lines,
                                                                       ArtifactUsage usage)
{
    // Replaces what the previous addLines, addLine or moveLines kept, so lastLines holds the lines
    // of the latest of these requests; the journal line here has just their count.
    keepLines(lines);
    return reply<bool>("addLines " + std::to_string(static_cast<int>(usage)) + " " + std::to_string(lines.size()));
}

RecordingController::RequestFuture<bool> RecordingController::addLine(const Line& line, ArtifactUsage usage)
{
    keepLines({line});
    std::ostringstream text;
    // Coordinates are written with the stream's six significant digits, so 12.34567 appears as
    // 12.3457.
    text << "addLine " << static_cast<int>(usage) << " " << line.id << " " << line.startX << " " << line.startY << " "
         << line.endX << " " << line.endY;
    return reply<bool>(text.str());
}

RecordingController::RequestFuture<bool> RecordingController::moveLines(const std::vector<Line>& lines,
                                                                        ArtifactUsage usage)
{
    keepLines(lines);
    return reply<bool>("moveLines " + std::to_string(static_cast<int>(usage)) + " " + std::to_string(lines.size()));
}

RecordingController::RequestFuture<bool> RecordingController::removeLineById(uint32_t id, ArtifactUsage usage)
{
    // The id comes before the usage, the other way round from addLine.
    return reply<bool>("removeLineById " + std::to_string(id) + " " + std::to_string(static_cast<int>(usage)));
}

IRobotController::Future<RecordingController::PoseEntry> RecordingController::registerHomeDock(
    const Metadata& metadata)
{
    std::string line = "registerHomeDock";
    // Each pair adds " key=value", in the order the metadata iterates; empty metadata leaves the
    // bare name.
    for (const auto& [key, value] : metadata) line += " " + key + "=" + value;
    return plainReply<PoseEntry>(line, PoseEntry());
}

RecordingController::RequestFuture<bool> RecordingController::eraseHomeDock(const PoseEntry& dock)
{
    std::ostringstream line;
    line << "eraseHomeDock " << dock.name << " " << dock.pose.x << " " << dock.pose.y;
    return reply<bool>(line.str());
}

void RecordingController::keepLines(const std::vector<Line>& lines)
{
    std::lock_guard<std::mutex> lock(mutex_);
    lines_ = lines;
}

std::vector<RecordingController::Line> RecordingController::lastLines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

IRobotController::Map RecordingController::lastMap() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return map_;
}

RecordingController::RequestFuture<bool> RecordingController::addPoi(const PoseEntry& poi)
{
    return reply<bool>("addPoi " + poi.name);
}

RecordingController::RequestFuture<bool> RecordingController::editPoi(const PoseEntry& poi)
{
    std::ostringstream line;
    line << "editPoi " << poi.name << " " << poi.pose.x << " " << poi.pose.y << " " << poi.pose.yaw;
    return reply<bool>(line.str());
}

RecordingController::RequestFuture<bool> RecordingController::erasePoi(const std::string& name)
{
    return reply<bool>("erasePoi " + name);
}

RecordingController::RequestFuture<bool> RecordingController::clearPois()
{
    return reply<bool>("clearPois");
}

RecordingController::Future<bool> RecordingController::adjustPois()
{
    record("adjustPois");
    // Ready with true whatever the script says.
    return boost::make_ready_future(true).share();
}

RecordingController::RequestFuture<bool> RecordingController::setPois(const PoseEntryMap& pois)
{
    return reply<bool>("setPois " + std::to_string(pois.size()));
}

void RecordingController::requestFullMapSync()
{
    // Restarts the countdown that isFullMapSyncPending works through, and does so before the hook
    // runs.
    syncLeft_ = syncChecks_.load();
    record("requestFullMapSync");
}

bool RecordingController::isFullMapSyncPending() const
{
    // Each check uses up one pending answer: a count of 2 gives true, true, then false. A negative
    // count is not decremented, so it keeps the sync pending however often it is checked.
    if (syncLeft_ < 0) return true;
    if (syncLeft_ == 0) return false;
    --syncLeft_;
    return true;
}

void RecordingController::setRobotConfigFuture(Future<std::string> future)
{
    std::lock_guard<std::mutex> lock(mutex_);
    robotConfig_ = std::move(future);
}

IRobotController::Future<std::string> RecordingController::getRobotConfig()
{
    // Recorded before locking, because record takes the same mutex. The stored future is returned
    // as it is, so a test decides when and how it completes.
    record("getRobotConfig");
    std::lock_guard<std::mutex> lock(mutex_);
    return robotConfig_;
}

IRobotController::Future<bool> RecordingController::updateRobotConfig(const Json::Value& config)
{
    Json::StreamWriterBuilder oneLine;
    // An empty indentation makes the writer put the whole document on one line, so the journal
    // entry stays a single line.
    oneLine["indentation"] = "";
    return plainReply("updateRobotConfig " + Json::writeString(oneLine, config), true);
}

IRobotController::Future<std::vector<features::system_resource::OperationAuditLog>>
RecordingController::getOperationAuditLogs()
{
    std::vector<features::system_resource::OperationAuditLog> records;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied in its own block because plainReply locks the mutex again. If refused, the caller
        // gets an empty list.
        records = auditLogs_;
    }
    return plainReply("getOperationAuditLogs", std::move(records));
}

void RecordingController::setOperationAuditLogs(std::vector<features::system_resource::OperationAuditLog> records)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auditLogs_ = std::move(records);
}

void RecordingController::setTagPoseFuture(Future<boost::optional<core::VisualTagPose>> future)
{
    std::lock_guard<std::mutex> lock(mutex_);
    tagPose_ = std::move(future);
}

IRobotController::Future<boost::optional<core::VisualTagPose>> RecordingController::getTagPose()
{
    record("getTagPose");
    std::lock_guard<std::mutex> lock(mutex_);
    return tagPose_;
}

RecordingController::RequestFuture<void> RecordingController::clearRobotHealth(int errorId)
{
    boost::promise<RobotAsyncRequestPromiseResult<void>> promise;
    // Ready at once with a default result; the script is not asked.
    promise.set_value({});
    record("clearRobotHealth " + std::to_string(errorId));
    return promise.get_future().share();
}

void RecordingController::setMotionStrategies(std::vector<std::string> names)
{
    std::lock_guard<std::mutex> lock(mutex_);
    strategies_ = std::move(names);
}

void RecordingController::setCurrentStrategy(std::string id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    currentStrategy_ = std::move(id);
}

RecordingController::Future<std::vector<std::string>> RecordingController::enumSupportedMotionStrategies()
{
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        names = strategies_;
    }
    return plainReply("enumSupportedMotionStrategies", std::move(names));
}

RecordingController::Future<features::system_resource::KaironPrivateConfig> RecordingController::getPrivateConfig(
    features::system_resource::PrivateConfigType type)
{
    features::system_resource::KaironPrivateConfig config;
    config.type = type;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The current strategy's id is returned for whichever type is asked, and the type is
        // echoed back.
        config.id = currentStrategy_;
    }
    return plainReply("getPrivateConfig " + std::to_string(int(type)), std::move(config));
}

RecordingController::Future<bool> RecordingController::setPrivateConfig(
    const features::system_resource::KaironPrivateConfig& config)
{
    // The current strategy is left alone, so getPrivateConfig goes on reporting what
    // setCurrentStrategy gave.
    return plainReply("setPrivateConfig " + std::to_string(int(config.type)) + " " + config.id, true);
}

RecordingController::Future<bool> RecordingController::setSystemParameter(const std::string& param,
                                                                          const std::string& value)
{
    // The base class handles the parameter first, and get waits for its reply. Its result becomes
    // the Done value, so a scripted refusal or failure changes what the caller hears, not what the
    // base did.
    const bool accepted = FakeController::setSystemParameter(param, value).get();
    return plainReply("setSystemParameter " + param + "=" + value, accepted);
}

RecordingController::RectangleArea RecordingController::lastArea() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return area_;
}

RecordingController::RequestFuture<bool> RecordingController::areaRequest(const char* name, ArtifactUsage usage,
                                                                           const RectangleArea& area)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Kept for lastArea before replying, whatever the answer. The line reads name, usage, id,
        // start, end and half width, and the name is also what selects the script, so adding and
        // editing are scripted apart.
        area_ = area;
    }
    std::ostringstream line;
    line << name << " " << static_cast<int>(usage) << " " << area.id << " " << area.rect.startX << " "
         << area.rect.startY << " " << area.rect.endX << " " << area.rect.endY << " " << area.rect.halfWidth;
    return reply<bool>(line.str());
}

RecordingController::RequestFuture<bool> RecordingController::addRectangleArea(ArtifactUsage usage,
                                                                               const RectangleArea& area)
{
    return areaRequest("addRectangleArea", usage, area);
}

RecordingController::RequestFuture<bool> RecordingController::editRectangleArea(ArtifactUsage usage,
                                                                                const RectangleArea& area)
{
    return areaRequest("editRectangleArea", usage, area);
}

RecordingController::RequestFuture<bool> RecordingController::removeRectangleAreaByIds(
    ArtifactUsage usage, const std::vector<uint32_t>& ids)
{
    std::ostringstream line;
    line << "removeRectangleAreaByIds " << static_cast<int>(usage);
    // Ids follow in the order given, such as "removeRectangleAreaByIds 1 4 9" for usage 1; an
    // empty list leaves just the usage.
    for (const uint32_t id : ids) line << " " << id;
    return reply<bool>(line.str());
}

RecordingController::RequestFuture<bool> RecordingController::clearRectangleAreas(ArtifactUsage usage)
{
    return reply<bool>("clearRectangleAreas " + std::to_string(static_cast<int>(usage)));
}

RecordingController::RequestFuture<actions::SweepMoveAction> RecordingController::startRegionSweep(
    const features::SweepMotionOptions& options)
{
    std::ostringstream line;
    line << "startRegionSweep";
    // Of the options, the region ids alone are journalled; a Done reply carries a
    // default-constructed action.
    for (const int32_t id : options.region_ids) line << " " << id;
    return reply<actions::SweepMoveAction>(line.str());
}

} // namespace vemo::kairon::pilot_deck::test
