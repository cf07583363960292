// A connected robot controller that records the map, pose, artifact and move
// requests a caller makes ("clearMap 0", "setMapData 1 20 true", "clearLines 0",
// "setLoopClosure false", "requestFullMapSync",
// "moveToLocation 1.5 2 0x12" with the options' flags, "moveByTheta 0.785398",
// "recoverLocalization 1 1 2 1") and answers
// each at once from a per-request script: done, refused, held (unanswered
// until released), failed with ConnectionFailException, UnsupportedCommandException
// or OperationFailException (Broken), or not sent at all (Empty: the empty
// future of a controller that is not running). The POI requests journal
// "addPoi p1", "editPoi p1 1.5 -2 0.3" (x, y, yaw), "erasePoi p1", "clearPois"
// and "adjustPois" (always answered true); the line requests keep their lines
// ("addLine 0 3 0 0 1 0": usage, id and geometry; "moveLines 0 2",
// "removeLineById 3 0") and the home-dock requests their metadata
// ("registerHomeDock display_name=Dock") or dock ("eraseHomeDock d1 1 2"); the
// last map sent is kept. A done move or go-home request carries the next
// action queued for its name, else the empty action. The rectangle-area
// requests journal usage, id and geometry ("addRectangleArea 10 5 1 2 3 2 0.5"),
// the ids of a removal ("removeRectangleAreaByIds 4 3 7"),
// "clearRectangleAreas 9" and the regions of a sweep ("startRegionSweep 3 1");
// the last area added or edited is kept whole. The elevator requests journal
// the id and the destination ("enterElevator E1", "leaveElevator E1 2.5 -1 0"). Capabilities, map kinds,
// the full map synchronisation and the device record are set by the test.
// Any thread.
#pragma once

#include "fake_controller.h"
#include "features/motion_planner/move_options.h"

#include "core/detail/action_impl.h"

#include <boost/exception_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

// Thrown: the exception failNext gave for the request.
enum class Answer { Done, Refused, Held, Failed, Unsupported, Broken, Empty, Thrown };

class RecordingController : public FakeController {
public:
    // Called after each recorded request, with its journal line, under no lock.
    using CallHook = std::function<void(const std::string& line)>;

    RecordingController();
    ~RecordingController() override;

    // By the request's name, the first word of its journal line.
    void answer(const std::string& request, Answer answer);
    // The next requests of that name get these answers in turn, before the standing one.
    void answerNext(const std::string& request, std::vector<Answer> answers);
    void setCallHook(CallHook hook);
    // Answers every held request as a done one, in the order they came; a held
    // move or go-home request carries the action queued for it.
    void releaseHeld();
    // The actions the next done requests of that name carry, in turn.
    void queueActions(const std::string& request, std::vector<boost::shared_ptr<core::detail::ActionImpl>> actions);
    // The next request of that name fails with this exception (any robot SDK class).
    void failNext(const std::string& request, boost::exception_ptr failure);
    std::vector<std::string> journal() const;
    // Only the lines whose first word is one of names.
    std::vector<std::string> journalOf(const std::vector<std::string>& names) const;
    // The points of the last moveTo.
    std::vector<Location> lastWayPoints() const;
    // The lines of the last addLine, addLines or moveLines.
    std::vector<Line> lastLines() const;
    // The map of the last setMapData; an empty handle before one.
    Map lastMap() const;
    // The options of the last moveTo (its mode the journal line leaves out).
    MoveOptions lastMoveOptions() const;
    // The area of the last addRectangleArea or editRectangleArea.
    RectangleArea lastArea() const;

    void setConnected(bool connected) { connected_ = connected; }
    void setUwbMapSupported(bool supported) { uwb_ = supported; }
    void setVirtualTrackSupported(bool supported) { tracks_ = supported; }
    void setRectangleAreaMapSupported(bool supported) { areas_ = supported; }
    void setLoopClosureSupported(bool supported) { loopClosure_ = supported; }
    void setMapKinds(std::vector<MapKind> kinds);
    // How many checks after a sync request still see it pending; -1: forever.
    void setSyncPendingChecks(int checks) { syncChecks_ = checks; }
    void setDeviceInfo(const robot_platforms::kairon::ctrl::ControllerDeviceInfo& info);
    // What getRobotConfig returns (and journals "getRobotConfig"); an empty
    // future until set.
    void setRobotConfigFuture(Future<std::string> future);
    // What getTagPose returns (and journals "getTagPose"); an empty future until set.
    void setTagPoseFuture(Future<boost::optional<core::VisualTagPose>> future);

    bool isConnected() const override { return connected_; }
    bool isUwbMapSupported() const override { return uwb_; }
    bool isVirtualTrackSupported() const override { return tracks_; }
    bool isRectangleAreaMapSupported() const override { return areas_; }
    bool isLoopClosureSupported() const override { return loopClosure_; }
    void getCachedDeviceInfo(robot_platforms::kairon::ctrl::ControllerDeviceInfo& info) override;

    RequestFuture<actions::MoveAction> moveToLocation(const Location& target, const MoveOptions& options) override;
    RequestFuture<actions::MoveAction> moveTo(const std::vector<Location>& points, const MoveOptions& options) override;
    RequestFuture<actions::MoveAction> moveBy(const core::Direction& direction) override;
    RequestFuture<actions::MoveAction> moveByTheta(float theta) override;
    // "recoverLocalization 1 1 2 1" (x y width height), " with options" when any is set.
    RequestFuture<actions::MoveAction> recoverLocalization(
        const RectangleF& area, const features::motion_planner::RecoverLocalizationOptions& options) override;
    RequestFuture<actions::MoveAction> backHome() override;
    RequestFuture<actions::MoveAction> enterElevator(const std::string& elevatorId) override;
    RequestFuture<actions::MoveAction> leaveElevator(const std::string& elevatorId, const Location& target) override;
    void cancelCurrentAction() override;
    RequestFuture<bool> setMapUpdate(bool enable, MapKind kind) override;
    RequestFuture<bool> setMapLocalization(bool enable) override;
    RequestFuture<bool> clearMap(MapKind kind) override;
    RequestFuture<bool> setLoopClosure(bool enable) override;
    RequestFuture<bool> clearLines(ArtifactUsage usage) override;
    Future<std::vector<MapKind>> getMapKinds() override;
    RequestFuture<bool> setPose(const Pose& pose) override;
    RequestFuture<bool> setMapAndPose(const Pose& pose, const Map& map) override;
    RequestFuture<bool> setMapData(const Map& map, MapType type, MapKind kind, bool partially) override;
    RequestFuture<bool> setHomePose(const Pose& pose) override;
    RequestFuture<bool> setHomeDocks(const std::vector<PoseEntry>& docks) override;
    RequestFuture<bool> addLines(const std::vector<Line>& lines, ArtifactUsage usage) override;
    RequestFuture<bool> addLine(const Line& line, ArtifactUsage usage) override;
    RequestFuture<bool> moveLines(const std::vector<Line>& lines, ArtifactUsage usage) override;
    RequestFuture<bool> removeLineById(uint32_t id, ArtifactUsage usage) override;
    RequestFuture<bool> setPois(const PoseEntryMap& pois) override;
    Future<PoseEntry> registerHomeDock(const Metadata& metadata) override;
    RequestFuture<bool> eraseHomeDock(const PoseEntry& dock) override;
    RequestFuture<bool> addPoi(const PoseEntry& poi) override;
    RequestFuture<bool> editPoi(const PoseEntry& poi) override;
    RequestFuture<bool> erasePoi(const std::string& name) override;
    RequestFuture<bool> clearPois() override;
    Future<bool> adjustPois() override;
    void requestFullMapSync() override;
    Future<std::string> getRobotConfig() override;
    // "updateRobotConfig" and the JSON sent on one line; answered from the script
    // like the requests above, a refused one with false.
    Future<bool> updateRobotConfig(const Json::Value& config) override;
    // "getOperationAuditLogs", answered from the script with the set records.
    Future<std::vector<features::system_resource::OperationAuditLog>> getOperationAuditLogs() override;
    void setOperationAuditLogs(std::vector<features::system_resource::OperationAuditLog> records);
    RequestFuture<bool> addRectangleArea(ArtifactUsage usage, const RectangleArea& area) override;
    RequestFuture<bool> editRectangleArea(ArtifactUsage usage, const RectangleArea& area) override;
    RequestFuture<bool> removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) override;
    RequestFuture<bool> clearRectangleAreas(ArtifactUsage usage) override;
    RequestFuture<actions::SweepMoveAction> startRegionSweep(const features::SweepMotionOptions& options) override;
    Future<boost::optional<core::VisualTagPose>> getTagPose() override;
    bool isFullMapSyncPending() const override;
    // "clearRobotHealth 1201", answered done at once.
    RequestFuture<void> clearRobotHealth(int errorId) override;
    // "enumSupportedMotionStrategies", "getPrivateConfig 2" and "setPrivateConfig 2 fast"
    // (type and id); answered from the script like the requests above, a
    // refused write with false.
    Future<std::vector<std::string>> enumSupportedMotionStrategies() override;
    Future<features::system_resource::KaironPrivateConfig> getPrivateConfig(
        features::system_resource::PrivateConfigType type) override;
    Future<bool> setPrivateConfig(const features::system_resource::KaironPrivateConfig& config) override;
    // "setSystemParameter base.max_moving_speed=low": kept among the fake's writes,
    // and answered from the script; a write done there is answered as the fake would.
    Future<bool> setSystemParameter(const std::string& param, const std::string& value) override;
    void setMotionStrategies(std::vector<std::string> names);
    // The id the private configuration of any type answers with.
    void setCurrentStrategy(std::string id);

private:
    void record(const std::string& line);
    void keepLines(const std::vector<Line>& lines);
    RequestFuture<bool> areaRequest(const char* name, ArtifactUsage usage, const RectangleArea& area);
    template <typename X>
    RequestFuture<X> reply(const std::string& line);
    RequestFuture<actions::MoveAction> actionReply(const std::string& line);
    template <typename T>
    Future<T> plainReply(const std::string& line, T value);
    template <typename Promise, typename Value>
    bool settle(const std::shared_ptr<Promise>& promise, const std::string& line, Answer scripted, Value done,
                Value refused);
    Answer scriptedAnswer(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<std::string> journal_;
    // The exceptions failNext gave, by request.
    std::map<std::string, std::deque<boost::exception_ptr>> failures_;
    std::map<std::string, Answer> answers_;
    std::vector<Line> lines_;
    RectangleArea area_;
    Map map_;
    std::map<std::string, std::deque<Answer>> nextAnswers_;
    std::map<std::string, std::deque<boost::shared_ptr<core::detail::ActionImpl>>> actions_;
    // The done answers of held requests, of any result type, kept until released.
    std::vector<std::function<void()>> held_;
    std::vector<MapKind> kinds_;
    std::vector<features::system_resource::OperationAuditLog> auditLogs_;
    std::vector<Location> wayPoints_;
    MoveOptions moveOptions_;
    robot_platforms::kairon::ctrl::ControllerDeviceInfo info_;
    CallHook hook_;
    Future<std::string> robotConfig_;
    Future<boost::optional<core::VisualTagPose>> tagPose_;
    std::vector<std::string> strategies_;
    std::string currentStrategy_;

    std::atomic<bool> connected_{true};
    std::atomic<bool> uwb_{true};
    std::atomic<bool> tracks_{true};
    std::atomic<bool> areas_{true};
    std::atomic<bool> loopClosure_{true};
    std::atomic<int> syncChecks_{0};
    mutable std::atomic<int> syncLeft_{0};
};

} // namespace vemo::kairon::pilot_deck::test
