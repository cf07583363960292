#include "services/map_uploader.h"

#include "host_api/controller/controller_device_info.h"
#include "host_api/controller/data_model/i_robot_data.h"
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

} // namespace

MapUploader::MapUploader(const MapHandlerOptions& options, const std::atomic<bool>& running,
                         std::shared_ptr<Controller> controller, IRobotData& robotData, const MapUploadData& data,
                         Reports reports, const system::util::Logger& log)
    : options_(options),
      running_(running),
      controller_(std::move(controller)),
      robotData_(robotData),
      data_(data),
      reports_(std::move(reports)),
      log_(log)
{
}

bool MapUploader::connected() const
{
    return controller_->isConnected();
}

template <typename T, typename Ready>
bool MapUploader::waitResult(const std::string& name, const boost::shared_future<T>& pending, bool required,
                             Ready onReady)
{
    // A request that was never made counts as done only when it was optional.
    if (!pending.valid()) return !required;
    try {
        for (int pass = 0; pass < options_.resultPolls; ++pass) {
            if (pending.wait_for(boost::chrono::milliseconds(options_.resultPoll.count())) ==
                boost::future_status::ready) {
                if (onReady(pending.get())) return true;
                log_.warn("task %s failed", name.c_str());
                return false;
            }
            if (!running_) {
                log_.info("canceled while waiting task %s", name.c_str());
                return false;
            }
            if (!connected()) {
                log_.info("robot disconnected while waiting task %s", name.c_str());
                return false;
            }
        }
    } catch (const robot_platforms::UnsupportedCommandException&) {
        log_.warn("task %s failed with unsupported command", name.c_str());
        return false;
    } catch (const robot_platforms::ConnectionFailException&) {
        log_.warn("task %s failed with connection fail", name.c_str());
        return false;
    } catch (...) {
        log_.warn("task %s failed with unknown exception", name.c_str());
        return false;
    }
    log_.warn("task %s timeout", name.c_str());
    return false;
}

bool MapUploader::waitTask(const std::string& name, int& errorCode, const Future& pending, bool required)
{
    if (pending.valid()) errorCode = -1;
    return waitResult(name, pending, required, [&errorCode](const RobotAsyncRequestPromiseResult<bool>& result) {
        errorCode = result.errorCode;
        return result.errorCode == 0 && result.result;
    });
}

bool MapUploader::waitListTask(const std::string& name, std::vector<MapKind>& kinds,
                               const boost::shared_future<std::vector<MapKind>>& pending, bool required)
{
    return waitResult(name, pending, required, [&kinds](const std::vector<MapKind>& result) {
        kinds = result;
        return true;
    });
}

bool MapUploader::watchPeriods(milliseconds period, int periods, const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    for (int passed = 0; passed < periods;) {
        if (!connected()) {
            failAfterClear("robot disconnected", uploadText("Robot disconnected."));
            return false;
        }
        if (!running_) return false;
        if (done()) return true;
        if (timer.elapsed() >= period.count()) {
            ++passed;
            timer.restart();
        }
        QCoreApplication::processEvents();
        // A millisecond's rest keeps the watch from spinning a core.
        QThread::msleep(1);
    }
    return true;
}

void MapUploader::failAfterClear(const char* log, const QString& warning)
{
    reports_.error(log, warning + " " + uploadText("The robot's map was cleared."));
}

bool MapUploader::sendMapElements(int progressFrom, int progressTo, bool withPose)
{
    robotData_.clearPois();
    robotData_.setPoisChanged(true);

    std::vector<MapKind> robotKinds;
    waitListTask("get map kinds", robotKinds, controller_->getMapKinds(), true);

    log_.info("clear map");
    int errorCode = 0;
    if (!waitTask("clear map", errorCode, controller_->clearMap(MapKind::Explorer), true)) {
        reports_.error("clear map error", uploadText("Failed to clear map."));
        return false;
    }
    log_.info("wait 2 secs");
    if (!watchPeriods(options_.clearPeriod, options_.clearPeriods, [] { return false; })) return false;

    log_.info("stop actions");
    controller_->cancelCurrentAction();
    if (controller_->isUwbMapSupported()) controller_->setMapUpdate(false, MapKind::Uwb);

    if (!sendMap(withPose)) return false;
    if (!running_) return false;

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
    if (withPose &&
        waitTask("set pose and map", errorCode, controller_->setMapAndPose(data_.robotPose, data_.exploreMap), true))
        return true;
    // Without the pose, or when the combined request failed: one by one.
    const Future map = controller_->setMapData(data_.exploreMap, location::MapType::Bitmap, MapKind::Explorer, false);
    const Future pose = withPose ? controller_->setPose(data_.robotPose) : Future();
    if (!waitTask("set map", errorCode, map, true)) {
        failAfterClear("failed to set map", uploadText("Failed to set map."));
        return false;
    }
    if (withPose && !waitTask("set pose", errorCode, pose, true)) {
        failAfterClear("failed to set pose", uploadText("Failed to set pose."));
        return false;
    }
    return true;
}

bool MapUploader::sendElements(std::vector<MapKind> robotKinds)
{
    // Every request goes out before the first wait.
    const bool sendDocks = data_.homeDocks.size() > 1;
    Future docks, dockPose, walls, tracks, uwb, areas;
    if (sendDocks) {
        log_.info("set home docks");
        docks = controller_->setHomeDocks(data_.homeDocks);
    }
    if (data_.homeDockPose) {
        log_.info("set home dock pose");
        dockPose = controller_->setHomePose(*data_.homeDockPose);
    }
    log_.info("set virtual walls");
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
    if (sendDocks && !waitTask("set home docks", errorCode, docks, false)) {
        failAfterClear("failed to set home docks", uploadText("Failed to set home docks."));
        return false;
    }
    if (data_.homeDockPose && !waitTask("set home dock", errorCode, dockPose, false)) {
        failAfterClear("failed to set home dock pose", uploadText("Failed to set home dock pose."));
        return false;
    }
    if (!waitTask("set virtual walls", errorCode, walls, true)) {
        failAfterClear("failed to set virtual walls", uploadText("Failed to set virtual walls."));
        return false;
    }
    if (sendTracks && !waitTask("set virtual tracks", errorCode, tracks, true)) {
        failAfterClear("failed to set virtual tracks", uploadText("Failed to set virtual tracks."));
        return false;
    }
    if (sendUwb && !waitTask("set uwb map", errorCode, uwb, true)) {
        failAfterClear("failed to set UWB map", uploadText("Failed to set UWB map."));
        return false;
    }
    for (const Future& feature : features) {
        // One map the robot refused leaves the other elements going out.
        if (!waitTask("set image features map", errorCode, feature, true))
            log_.warn("Failed to set image features map.");
    }
    if (sendAreas && !waitTask("set rectangle area map", errorCode, areas, true)) {
        failAfterClear("failed to set rectangle area map", uploadText("Failed to set rectangle area map."));
        return false;
    }
    return true;
}

bool MapUploader::syncMap(int progress)
{
    reports_.report(uploadText("Sync map"), progress);
    log_.info("sync map after upload all elements");
    controller_->requestFullMapSync();
    const auto synced = [this] { return !controller_->isFullMapSyncPending(); };
    if (!watchPeriods(options_.syncPeriod, options_.syncPeriods, synced)) return false;
    if (synced()) return true;
    failAfterClear("sync map timeout", uploadText("Sync map timeout."));
    return false;
}

bool MapUploader::sendPois()
{
    // The controller's copy of the record the data model shows, taken under its lock.
    robot_platforms::kairon::ctrl::ControllerDeviceInfo info;
    controller_->getCachedDeviceInfo(info);
    if (!info.keepsOwnPois()) {
        int errorCode = 0;
        if (!waitTask("set POIs", errorCode, controller_->setPois(data_.pois), true)) {
            failAfterClear("failed to set POIs", uploadText("Failed to set POIs."));
            return false;
        }
    }
    robotData_.updatePois(data_.pois);
    robotData_.setPoisChanged(true);
    return true;
}

} // namespace vemo::kairon::pilot_deck
