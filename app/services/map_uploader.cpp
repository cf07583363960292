/*
 * Carries out one map transfer as a fixed sequence of controller requests: clear the robot's map,
 * send the map and pose, send the elements, synchronise, then hand over the points of interest.
 * The awaited requests give shared futures, which waitTask and waitListTask poll through
 * waitResult; it notes in lastWait_ how the wait ended. The two-argument fail() builds the user's
 * text from that note and from cleared_, so it must run before another wait overwrites the note.
 * Clearing running_ stops a wait or a watch at its next check.
 */
#include "services/map_uploader.h"

#include "host_api/controller/controller_device_info.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "robot_platforms/connection_failure.h"
#include "robot_platforms/sdk_exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <utility>

namespace vemo::kairon::pilot_deck {

namespace {

namespace location = features::location_provider;
using features::artifact_provider::ArtifactUsage;
using std::chrono::milliseconds;

// The user texts share the map handler's translation context.
QString uploadText(const char* text)
{
    return QCoreApplication::translate("vemo::kairon::pilot_deck::MapHandlerService", text);
}

// One sentence after another, as the language writes them (Chinese without a space).
QString followedBy(const QString& first, const QString& next)
{
    // An empty sentence adds no trailing space, so fail() can chain a reason that may be empty.
    // Below, the two-argument arg() fills both places in one pass, so a "%1" inside a robot's name
    // is not expanded again.
    if (next.isEmpty()) return first;
    //: Two sentences in a row.
    return uploadText("%1 %2").arg(first, next);
}

} // namespace

// Options, running flag, robot data, upload data and log are kept as references, while the
// controller is co-owned. lost_ and cleared_ are never reset, so an uploader serves one transfer
// only.
MapUploader::MapUploader(const MapHandlerOptions& options, const std::atomic<bool>& running,
                         std::shared_ptr<Controller> controller, IRobotData& robotData, const MapUploadData& data,
                         QString robotName, Reports reports, const system::util::Logger& log)
    : options_(options),
      running_(running),
      controller_(std::move(controller)),
      robotData_(robotData),
      data_(data),
      robotName_(std::move(robotName)),
      reports_(std::move(reports)),
      log_(log)
{
}

bool MapUploader::connected() const
{
    return controller_->isConnected();
}

bool MapUploader::gone() const
{
    // A lost connection stays lost: the controller may not have noticed yet.
    return lost_ || !connected();
}

void MapUploader::ended(WaitEnd end)
{
    // lastWait_ is overwritten by each wait, but lost_ stays set once a wait has seen the
    // connection go.
    lastWait_ = end;
    if (end == WaitEnd::connectionLost) lost_ = true;
}

// Waits in short slices so that a cancel or a lost connection is noticed between them. Every way
// out calls ended() first, because the failure texts depend on it. onReady decides whether an
// answer that did arrive counts as success.
template <typename T, typename Ready>
bool MapUploader::waitResult(const std::string& name, const boost::shared_future<T>& pending, bool required,
                             Ready onReady)
{
    // A request that was never made counts as done only when it was optional;
    // a required one was not made because the robot cannot be asked.
    if (!pending.valid()) {
        ended(required ? (gone() ? WaitEnd::connectionLost : WaitEnd::refused) : WaitEnd::done);
        return !required;
    }
    // get() rethrows an exception stored in the future, so the handlers below cover the robot's
    // failed requests as well as the wait itself.
    try {
        // The longest wait is about resultPolls times resultPoll: 50 polls of 100 ms would give up
        // after some 5 seconds.
        for (int pass = 0; pass < options_.resultPolls; ++pass) {
            if (pending.wait_for(boost::chrono::milliseconds(options_.resultPoll.count())) ==
                boost::future_status::ready) {
                if (onReady(pending.get())) {
                    ended(WaitEnd::done);
                    return true;
                }
                log_.warn("task %s failed", name.c_str());
                ended(WaitEnd::refused);
                return false;
            }
            // Tested only after a slice without a result, so an answer that is already there wins
            // over a cancel, and a cancel takes effect within about one slice.
            if (!running_) {
                log_.info("canceled while waiting task %s", name.c_str());
                ended(WaitEnd::cancelled);
                return false;
            }
            if (!connected()) {
                log_.info("robot disconnected while waiting task %s", name.c_str());
                ended(WaitEnd::connectionLost);
                return false;
            }
        }
    } catch (const robot_platforms::UnsupportedCommandException&) {
        log_.warn("task %s failed with unsupported command", name.c_str());
        ended(WaitEnd::unsupported);
        return false;
    } catch (const robot_platforms::ConnectionFailException& e) {
        log_.warn("task %s failed with connection fail", name.c_str());
        // The kind of connection failure decides the reason: no answer becomes a timeout, an
        // unknown one a refusal while the connection still stands.
        ended(endOf(robot_platforms::connectionFailureOf(e)));
        return false;
    } catch (const system::detail::ExceptionBase& e) {
        log_.warn("task %s failed with unknown exception", name.c_str());
        ended(endOf(robot_platforms::connectionFailureOf(e)));
        return false;
    } catch (...) {
        log_.warn("task %s failed with unknown exception", name.c_str());
        ended(gone() ? WaitEnd::connectionLost : WaitEnd::refused);
        return false;
    }
    log_.warn("task %s timeout", name.c_str());
    // Reached only when every slice passed with no answer, no cancel and the connection still up.
    ended(WaitEnd::timedOut);
    return false;
}

bool MapUploader::waitTask(const std::string& name, int& errorCode, const Future& pending, bool required)
{
    // -1 marks a request that was made but not yet answered. Without a request errorCode keeps the
    // caller's value.
    if (pending.valid()) errorCode = -1;
    return waitResult(name, pending, required, [&errorCode](const RobotAsyncRequestPromiseResult<bool>& result) {
        errorCode = result.errorCode;
        // Both must hold: an answer with code 0 but a false result is still a failure.
        return result.errorCode == 0 && result.result;
    });
}

// Any list that arrives counts as success, even an empty one. On failure kinds is left as the
// caller passed it.
bool MapUploader::waitListTask(const std::string& name, std::vector<MapKind>& kinds,
                               const boost::shared_future<std::vector<MapKind>>& pending, bool required)
{
    return waitResult(name, pending, required, [&kinds](const std::vector<MapKind>& result) {
        kinds = result;
        return true;
    });
}

// True means either that done() held or that the time ran out, so a caller that needs to know
// which must ask again, as syncMap does. The watch lasts at least periods times period: 4 periods
// of 500 ms take about 2 seconds. With zero periods it returns true at once, without any check.
bool MapUploader::watchPeriods(milliseconds period, int periods, const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    for (int passed = 0; passed < periods;) {
        if (!connected()) {
            // The reason is passed explicitly because lastWait_ still describes an earlier wait.
            fail("robot disconnected", uploadText("Robot disconnected."), WaitEnd::connectionLost);
            return false;
        }
        if (!running_) return false;
        if (done()) return true;
        // The timer restarts from now, so a pass that overruns lengthens the watch instead of
        // shortening the next period.
        if (timer.elapsed() >= period.count()) {
            ++passed;
            timer.restart();
        }
        // Lets the calling thread handle its events during the watch, which matters for the
        // blocking upload on the caller's thread. Event handlers can therefore run in the middle
        // of a transfer.
        QCoreApplication::processEvents();
        // A millisecond's rest keeps the watch from spinning a core.
        QThread::msleep(1);
    }
    return true;
}

MapUploader::WaitEnd MapUploader::endOf(robot_platforms::ConnectionFailure failure) const
{
    // Values without a case of their own count as a lost connection, so a new kind of failure
    // lands there until it gets a case.
    switch (failure) {
    case robot_platforms::ConnectionFailure::noAnswer:
        return WaitEnd::timedOut;
    case robot_platforms::ConnectionFailure::unknown:
        // The robot's own error, unless the connection went with it.
        return gone() ? WaitEnd::connectionLost : WaitEnd::refused;
    default:
        return WaitEnd::connectionLost;
    }
}

void MapUploader::fail(const char* log, const QString& stepText)
{
    // Must follow the failed wait directly: any wait in between would replace the reason.
    fail(log, stepText, lastWait_);
}

void MapUploader::fail(const char* log, const QString& stepText, WaitEnd end)
{
    // What the robot holds follows from how far the transfer came. Once cleared_ is set the old
    // map is gone, whatever failed later. Before that, a refused clear request left the map alone,
    // but after a timeout, a cancel or a lost connection the robot may have acted without its
    // answer arriving.
    QString holds;
    if (cleared_)
        holds = uploadText("The robot's map was cleared.");
    else if (end == WaitEnd::refused || end == WaitEnd::unsupported)
        holds = uploadText("The robot keeps its old map.");
    else
        holds = uploadText("The robot may have cleared its map.");
    // For a refused clear request to a robot named R1 this gives "Failed to clear map. Robot R1
    // refused the request. The robot keeps its old map."
    reports_.error(log, followedBy(followedBy(stepText, reasonText(end)), holds));
}

QString MapUploader::failedStep(const QString& stepText) const
{
    // Says nothing about the map the robot holds and reports nothing itself; the caller gets only
    // the text.
    return followedBy(stepText, reasonText(lastWait_));
}

QString MapUploader::reasonText(WaitEnd end) const
{
    // A wait that ended well has no reason: it yields an empty string, which followedBy drops.
    switch (end) {
    case WaitEnd::refused:
        return uploadText("Robot %1 refused the request.").arg(robotName_);
    case WaitEnd::unsupported:
        return uploadText("Robot %1 does not support the request.").arg(robotName_);
    case WaitEnd::connectionLost:
        return uploadText("The connection to robot %1 was lost.").arg(robotName_);
    case WaitEnd::timedOut:
        return uploadText("Robot %1 did not answer in time.").arg(robotName_);
    case WaitEnd::cancelled:
        return uploadText("The upload to robot %1 was cancelled.").arg(robotName_);
    case WaitEnd::done:
        break;
    }
    return {};
}

bool MapUploader::sendMapElements(int progressFrom, int progressTo, bool withPose)
{
    // The local points are emptied before anything is sent and filled again only by sendPois, so a
    // transfer that stops in between leaves them empty.
    robotData_.clearPois();
    robotData_.setPoisChanged(true);

    std::vector<MapKind> robotKinds;
    // The result is ignored on purpose of the flow: if the robot gives no list, robotKinds stays
    // empty and sendElements merely sends no empty replacement maps.
    waitListTask("get map kinds", robotKinds, controller_->getMapKinds(), true);

    log_.info("clear map");
    int errorCode = 0;
    if (!waitTask("clear map", errorCode, controller_->clearMap(MapKind::Explorer), true)) {
        fail("clear map error", uploadText("Failed to clear map."));
        return false;
    }
    // Set only after the robot confirmed the clearing, and before the next step that can fail, so
    // that its message is right.
    cleared_ = true;
    log_.info("wait 2 secs");
    // done() never holds here, so this is a plain pause of clearPeriods times clearPeriod that a
    // cancel or a lost connection cuts short.
    if (!watchPeriods(options_.clearPeriod, options_.clearPeriods, [] { return false; })) return false;

    log_.info("stop actions");
    // Neither of these two requests is waited for, so their outcome does not stop the transfer.
    controller_->cancelCurrentAction();
    if (controller_->isUwbMapSupported()) controller_->setMapUpdate(false, MapKind::Uwb);

    if (!sendMap(withPose)) return false;
    // A finished wait can return true although a cancel came in meanwhile; this check keeps the
    // elements from going out then.
    if (!running_) return false;

    // Progress is placed within the caller's range: from 20 to 80 this step reports 50 and the
    // synchronisation 65.
    reports_.report(uploadText("Update composite information"),
                    static_cast<int>(progressFrom + (progressTo - progressFrom) * 0.5));
    if (!sendElements(std::move(robotKinds))) return false;
    if (!syncMap(static_cast<int>(progressFrom + (progressTo - progressFrom) * 0.75))) return false;
    return sendPois();
}

bool MapUploader::sendMap(bool withPose)
{
    log_.info("set explore map and pose");
    int errorCode = 0;
    // Without withPose the combined request is not even made, because the condition stops at its
    // first part.
    if (withPose &&
        waitTask("set pose and map", errorCode, controller_->setMapAndPose(data_.robotPose, data_.exploreMap), true))
        return true;
    // Without the pose, or when the combined request failed: one by one.
    const Future map = controller_->setMapData(data_.exploreMap, location::MapType::Bitmap, MapKind::Explorer, false);
    // Sent before the map's wait, so both requests are under way together. The empty future stands
    // for no pose and is never waited for.
    const Future pose = withPose ? controller_->setPose(data_.robotPose) : Future();
    if (!waitTask("set map", errorCode, map, true)) {
        fail("failed to set map", uploadText("Failed to set map."));
        return false;
    }
    if (withPose && !waitTask("set pose", errorCode, pose, true)) {
        fail("failed to set pose", uploadText("Failed to set pose."));
        return false;
    }
    return true;
}

bool MapUploader::sendElements(std::vector<MapKind> robotKinds)
{
    // Every request goes out before the first wait.
    const bool sendDocks = data_.homeDocks.size() > 1;
    // A future stays invalid until its request is made. The waits below repeat the conditions used
    // for sending, since a required wait on an invalid future fails.
    Future docks, dockPose, walls, tracks, uwb, areas;
    // A list with a single dock is not sent; homeDockPose goes out on its own condition.
    if (sendDocks) {
        log_.info("set home docks");
        docks = controller_->setHomeDocks(data_.homeDocks);
    }
    if (data_.homeDockPose) {
        log_.info("set home dock pose");
        dockPose = controller_->setHomePose(*data_.homeDockPose);
    }
    log_.info("set virtual walls");
    // Walls are sent even when the list is empty, unlike the tracks, which need both support and
    // content.
    walls = controller_->addLines(data_.virtualWalls, ArtifactUsage::VirtualWall);
    const bool sendTracks = controller_->isVirtualTrackSupported() && !data_.virtualTracks.empty();
    if (sendTracks) {
        log_.info("set virtual tracks");
        tracks = controller_->addLines(data_.virtualTracks, ArtifactUsage::VirtualTrack);
    }
    const bool sendUwb = controller_->isUwbMapSupported() && !data_.uwbMap.isNull();
    if (sendUwb) {
        log_.info("set uwb map");
        uwb = controller_->setMapData(data_.uwbMap, location::MapType::Points, MapKind::Uwb, true);
    }
    std::vector<Future> features;
    for (const auto& [kind, map] : data_.imageFeatureMaps) {
        // What remains in robotKinds are the kinds this data set lacks. If the robot lists
        // Explorer, Kind50 and Maker and the data has Kind50, then Explorer and Maker remain, and
        // the next loop sends an empty map for Maker only.
        robotKinds.erase(std::remove(robotKinds.begin(), robotKinds.end(), kind), robotKinds.end());
        log_.info("set image features map, mapkind:%d, map size:%d", static_cast<int>(kind),
                      static_cast<int>(map.isNull() ? 0 : map.getFeatureCount()));
        features.push_back(controller_->setMapData(map, location::MapType::ImageFeatures, kind, false));
    }
    for (const MapKind kind : robotKinds) {
        if (kind != MapKind::Kind50 && kind != MapKind::Maker) continue;
        // The robot keeps no features of an older map in a kind the file lacks.
        log_.warn("old composite map set to new kairon, set an empty map of kind:%d", static_cast<int>(kind));
        features.push_back(
            controller_->setMapData(location::ImageFeaturesMap(), location::MapType::ImageFeatures, kind, false));
    }
    const bool sendAreas = controller_->isRectangleAreaMapSupported() && !data_.rectangleAreaMap.isNull();
    if (sendAreas) {
        log_.info("set rectangle area map");
        areas = controller_->setMapData(data_.rectangleAreaMap, location::MapType::RectangleArea,
                                        MapKind::RectangleArea, false);
    }

    int errorCode = 0;
    // Docks and dock pose are optional: if the controller made no request, the wait counts as
    // done. A request that was made and refused still ends the transfer.
    if (sendDocks && !waitTask("set home docks", errorCode, docks, false)) {
        fail("failed to set home docks", uploadText("Failed to set home docks."));
        return false;
    }
    if (data_.homeDockPose && !waitTask("set home dock", errorCode, dockPose, false)) {
        fail("failed to set home dock pose", uploadText("Failed to set home dock pose."));
        return false;
    }
    // The first failure returns at once; requests already sent are not taken back and their
    // answers are not read.
    if (!waitTask("set virtual walls", errorCode, walls, true)) {
        fail("failed to set virtual walls", uploadText("Failed to set virtual walls."));
        return false;
    }
    if (sendTracks && !waitTask("set virtual tracks", errorCode, tracks, true)) {
        fail("failed to set virtual tracks", uploadText("Failed to set virtual tracks."));
        return false;
    }
    if (sendUwb && !waitTask("set uwb map", errorCode, uwb, true)) {
        fail("failed to set UWB map", uploadText("Failed to set UWB map."));
        return false;
    }
    // A failure here is only logged, and the next wait overwrites its reason.
    for (const Future& feature : features) {
        // One map the robot refused leaves the other elements going out.
        if (!waitTask("set image features map", errorCode, feature, true))
            log_.warn("Failed to set image features map.");
    }
    if (sendAreas && !waitTask("set rectangle area map", errorCode, areas, true)) {
        fail("failed to set rectangle area map", uploadText("Failed to set rectangle area map."));
        return false;
    }
    return true;
}

bool MapUploader::syncMap(int progress)
{
    reports_.report(uploadText("Sync map"), progress);
    log_.info("sync map after upload all elements");
    // Has to come before the watch, which reads the pending state this request is meant to raise.
    controller_->requestFullMapSync();
    const auto synced = [this] { return !controller_->isFullMapSyncPending(); };
    if (!watchPeriods(options_.syncPeriod, options_.syncPeriods, synced)) return false;
    // Asked again because the watch also returns true when its time ran out.
    if (synced()) return true;
    fail("sync map timeout", uploadText("Sync map timeout."), WaitEnd::timedOut);
    return false;
}

bool MapUploader::sendPois()
{
    // The controller's copy of the record the data model shows, taken under its lock.
    robot_platforms::kairon::ctrl::ControllerDeviceInfo info;
    controller_->getCachedDeviceInfo(info);
    // A robot that keeps its own points is sent none, but the local data below is filled either
    // way.
    if (!info.keepsOwnPois()) {
        int errorCode = 0;
        if (!waitTask("set POIs", errorCode, controller_->setPois(data_.pois), true)) {
            fail("failed to set POIs", uploadText("Failed to set POIs."));
            return false;
        }
    }
    // Reached only once the robot accepted the points or needed none, so local data does not show
    // points it refused.
    robotData_.updatePois(data_.pois);
    robotData_.setPoisChanged(true);
    return true;
}

} // namespace vemo::kairon::pilot_deck
