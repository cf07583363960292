// The map handler's transfer side: the three task bodies, the map procedure in
// its fixed order, the waits for the controller's pending results and the
// connection check. Runs on a pool thread (or the caller's thread for the
// blocking upload); reports only through the service's signals.
#include "services/map_handler_service.h"

#include "host_api/controller/controller_device_info.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "robot_platforms/sdk_exceptions.h"
#include "host_api/services/i_robot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

namespace location = features::location_provider;
using features::artifact_provider::ArtifactUsage;
using std::chrono::milliseconds;

const milliseconds messageBoxPoll{100};

} // namespace

template <typename T, typename Ready>
bool MapHandlerService::waitResult_(const std::string& name, const boost::shared_future<T>& pending, bool required,
                                    Ready onReady)
{
    // A request that was never made counts as done only when it was optional.
    if (!pending.valid()) return !required;
    try {
        for (int pass = 0; pass < options_.resultPolls; ++pass) {
            if (pending.wait_for(boost::chrono::milliseconds(options_.resultPoll.count())) ==
                boost::future_status::ready) {
                if (onReady(pending.get())) return true;
                logger().warn("task %s failed", name.c_str());
                return false;
            }
            if (!running_) {
                logger().info("canceled while waiting task %s", name.c_str());
                return false;
            }
            if (!connected_()) {
                logger().info("robot disconnected while waiting task %s", name.c_str());
                return false;
            }
        }
    } catch (const robot_platforms::UnsupportedCommandException&) {
        logger().warn("task %s failed with unsupported command", name.c_str());
        return false;
    } catch (const robot_platforms::ConnectionFailException&) {
        logger().warn("task %s failed with connection fail", name.c_str());
        return false;
    } catch (...) {
        logger().warn("task %s failed with unknown exception", name.c_str());
        return false;
    }
    logger().warn("task %s timeout", name.c_str());
    return false;
}

bool MapHandlerService::waitTask_(const std::string& name, int& errorCode, const Future& pending, bool required)
{
    if (pending.valid()) errorCode = -1;
    return waitResult_(name, pending, required, [&errorCode](const RobotAsyncRequestPromiseResult<bool>& result) {
        errorCode = result.errorCode;
        return result.errorCode == 0 && result.result;
    });
}

bool MapHandlerService::waitListTask_(const std::string& name, std::vector<MapKind>& kinds,
                                      const boost::shared_future<std::vector<MapKind>>& pending, bool required)
{
    return waitResult_(name, pending, required, [&kinds](const std::vector<MapKind>& result) {
        kinds = result;
        return true;
    });
}

bool MapHandlerService::ensureRobotConnected_()
{
    while (!connected_()) {
        logger().warn("robot is disconnected");
        IPilotDeckMain* main = mainService_.get();
        if (!main) return false;
        MessageBoxRequest request;
        request.title = tr("Robot disconnected").toStdString();
        request.text = tr("Robot is disconnected, please check the connection.").toStdString();
        request.yesText = tr("Retry").toStdString();
        request.noText = tr("Cancel").toStdString();
        const boost::shared_future<int> answer = main->popUpMessageBox(request);
        if (!answer.valid()) return false;
        // A cancel, or a service that stops, ends the wait for the user.
        while (answer.wait_for(boost::chrono::milliseconds(messageBoxPoll.count())) != boost::future_status::ready) {
            if (!running_) return false;
        }
        if (answer.has_exception() || answer.get() != QMessageBox::Yes) return false;
        robot_.reset();
        controller_.reset();
        robotData_ = nullptr;
        refreshRobotHandles_();
    }
    return true;
}

void MapHandlerService::waitProcessingEvents_(milliseconds duration, milliseconds step)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < duration.count()) {
        const long long left = duration.count() - timer.elapsed();
        QThread::msleep(static_cast<unsigned long>(std::max(0LL, std::min<long long>(step.count(), left))));
        QCoreApplication::processEvents();
    }
}

bool MapHandlerService::watchPeriods_(milliseconds period, int periods, const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    for (int passed = 0; passed < periods;) {
        if (!connected_()) {
            failAfterClear_("robot disconnected", tr("Robot disconnected."));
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

void MapHandlerService::failAfterClear_(const char* log, const QString& warning)
{
    emit errorOccurs(log, warning + " " + tr("The robot's map was cleared."));
}

bool MapHandlerService::finishSent_()
{
    emit report(tr("Done"), 100);
    waitProcessingEvents_(options_.doneWait, milliseconds(100));
    running_ = false;
    resetStatus_();
    return true;
}

// The entry operation claimed the transfer and set the work flag.
bool MapHandlerService::uploadMapTask_(bool withPose)
{
    waitProcessingEvents_(options_.startWait, milliseconds(200));
    logger().info("upload map to kairon thread start...");
    if (!uploadMapElements_(20, 100, withPose)) {
        running_ = false;
        return false;
    }
    return finishSent_();
}

bool MapHandlerService::uploadRobotPoseTask_()
{
    resetStatus_();
    logger().info("upload robot pose to kairon thread start...");
    emit report(tr("Upload robot pose"), 20);
    int errorCode = 0;
    if (!waitTask_("set pose", errorCode, controller_->setPose(data_.robotPose), true)) {
        emit errorOccurs("failed to set pose", tr("Failed to set pose."));
        running_ = false;
        return false;
    }
    return finishSent_();
}

bool MapHandlerService::uploadHomeDockPoseTask_()
{
    resetStatus_();
    logger().info("upload home dock pose to kairon thread start...");
    emit report(tr("Upload home dock pose"), 20);
    const Future pending = data_.homeDockPose ? controller_->setHomePose(*data_.homeDockPose) : Future();
    int errorCode = 0;
    if (!waitTask_("set home dock pose", errorCode, pending, true)) {
        emit errorOccurs("failed to set home dock pose", tr("Failed to set home dock pose."));
        running_ = false;
        return false;
    }
    return finishSent_();
}

bool MapHandlerService::uploadMapElements_(int progressFrom, int progressTo, bool withPose)
{
    emit report(tr("Update map and robot pose"), progressFrom);
    logger().info("upload map to onlineslam");
    if (!ensureRobotConnected_()) {
        emit errorOccurs("robot disconnected", tr("Robot disconnected."));
        return false;
    }
    robotData_->clearPois();
    robotData_->setPoisChanged(true);

    std::vector<MapKind> robotKinds;
    waitListTask_("get map kinds", robotKinds, controller_->getMapKinds(), true);

    logger().info("clear map");
    int errorCode = 0;
    if (!waitTask_("clear map", errorCode, controller_->clearMap(MapKind::Explorer), true)) {
        emit errorOccurs("clear map error", tr("Failed to clear map."));
        return false;
    }
    logger().info("wait 2 secs");
    if (!watchPeriods_(options_.clearPeriod, options_.clearPeriods, [] { return false; })) return false;

    logger().info("stop actions");
    controller_->cancelCurrentAction();
    if (controller_->isUwbMapSupported()) controller_->setMapUpdate(false, MapKind::Uwb);

    if (!sendMap_(withPose)) return false;
    if (!running_) return false;

    emit report(tr("Update composite information"), static_cast<int>(progressFrom + (progressTo - progressFrom) * 0.5));
    if (!sendElements_(std::move(robotKinds))) return false;
    if (!syncMap_(static_cast<int>(progressFrom + (progressTo - progressFrom) * 0.75))) return false;
    return sendPois_();
}

bool MapHandlerService::sendMap_(bool withPose)
{
    logger().info("set explore map and pose");
    int errorCode = 0;
    if (withPose &&
        waitTask_("set pose and map", errorCode, controller_->setMapAndPose(data_.robotPose, data_.exploreMap), true))
        return true;
    // Without the pose, or when the combined request failed: one by one.
    const Future map = controller_->setMapData(data_.exploreMap, location::MapType::Bitmap, MapKind::Explorer, false);
    const Future pose = withPose ? controller_->setPose(data_.robotPose) : Future();
    if (!waitTask_("set map", errorCode, map, true)) {
        failAfterClear_("failed to set map", tr("Failed to set map."));
        return false;
    }
    if (withPose && !waitTask_("set pose", errorCode, pose, true)) {
        failAfterClear_("failed to set pose", tr("Failed to set pose."));
        return false;
    }
    return true;
}

bool MapHandlerService::sendElements_(std::vector<MapKind> robotKinds)
{
    // Every request goes out before the first wait.
    const bool sendDocks = data_.homeDocks.size() > 1;
    Future docks, dockPose, walls, tracks, uwb, areas;
    if (sendDocks) {
        logger().info("set home docks");
        docks = controller_->setHomeDocks(data_.homeDocks);
    }
    if (data_.homeDockPose) {
        logger().info("set home dock pose");
        dockPose = controller_->setHomePose(*data_.homeDockPose);
    }
    logger().info("set virtual walls");
    walls = controller_->addLines(data_.virtualWalls, ArtifactUsage::VirtualWall);
    const bool sendTracks = controller_->isVirtualTrackSupported() && !data_.virtualTracks.empty();
    if (sendTracks) {
        logger().info("set virtual tracks");
        tracks = controller_->addLines(data_.virtualTracks, ArtifactUsage::VirtualTrack);
    }
    const bool sendUwb = controller_->isUwbMapSupported() && !data_.uwbMap.isNull();
    if (sendUwb) {
        logger().info("set uwb map");
        uwb = controller_->setMapData(data_.uwbMap, location::MapType::Points, MapKind::Uwb, true);
    }
    std::vector<Future> features;
    for (const auto& [kind, map] : data_.imageFeatureMaps) {
        robotKinds.erase(std::remove(robotKinds.begin(), robotKinds.end(), kind), robotKinds.end());
        logger().info("set image features map, mapkind:%d, map size:%d", static_cast<int>(kind),
                      static_cast<int>(map.isNull() ? 0 : map.getFeatureCount()));
        features.push_back(controller_->setMapData(map, location::MapType::ImageFeatures, kind, false));
    }
    for (const MapKind kind : robotKinds) {
        if (kind != MapKind::Kind50 && kind != MapKind::Maker) continue;
        // The robot keeps no features of an older map in a kind the file lacks.
        logger().warn("old composite map set to new kairon, set an empty map of kind:%d", static_cast<int>(kind));
        features.push_back(
            controller_->setMapData(location::ImageFeaturesMap(), location::MapType::ImageFeatures, kind, false));
    }
    const bool sendAreas = controller_->isRectangleAreaMapSupported() && !data_.rectangleAreaMap.isNull();
    if (sendAreas) {
        logger().info("set rectangle area map");
        areas = controller_->setMapData(data_.rectangleAreaMap, location::MapType::RectangleArea,
                                        MapKind::RectangleArea, false);
    }

    int errorCode = 0;
    if (sendDocks && !waitTask_("set home docks", errorCode, docks, false)) {
        failAfterClear_("failed to set home docks", tr("Failed to set home docks."));
        return false;
    }
    if (data_.homeDockPose && !waitTask_("set home dock", errorCode, dockPose, false)) {
        failAfterClear_("failed to set home dock pose", tr("Failed to set home dock pose."));
        return false;
    }
    if (!waitTask_("set virtual walls", errorCode, walls, true)) {
        failAfterClear_("failed to set virtual walls", tr("Failed to set virtual walls."));
        return false;
    }
    if (sendTracks && !waitTask_("set virtual tracks", errorCode, tracks, true)) {
        failAfterClear_("failed to set virtual tracks", tr("Failed to set virtual tracks."));
        return false;
    }
    if (sendUwb && !waitTask_("set uwb map", errorCode, uwb, true)) {
        failAfterClear_("failed to set UWB map", tr("Failed to set UWB map."));
        return false;
    }
    for (const Future& feature : features) {
        // One map the robot refused leaves the other elements going out.
        if (!waitTask_("set image features map", errorCode, feature, true))
            logger().warn("Failed to set image features map.");
    }
    if (sendAreas && !waitTask_("set rectangle area map", errorCode, areas, true)) {
        failAfterClear_("failed to set rectangle area map", tr("Failed to set rectangle area map."));
        return false;
    }
    return true;
}

bool MapHandlerService::syncMap_(int progress)
{
    emit report(tr("Sync map"), progress);
    logger().info("sync map after upload all elements");
    controller_->requestFullMapSync();
    const auto synced = [this] { return !controller_->isFullMapSyncPending(); };
    if (!watchPeriods_(options_.syncPeriod, options_.syncPeriods, synced)) return false;
    if (synced()) return true;
    failAfterClear_("sync map timeout", tr("Sync map timeout."));
    return false;
}

bool MapHandlerService::sendPois_()
{
    // The controller's copy of the record the data model shows, taken under its lock.
    robot_platforms::kairon::ctrl::ControllerDeviceInfo info;
    controller_->getCachedDeviceInfo(info);
    if (!info.keepsOwnPois()) {
        int errorCode = 0;
        if (!waitTask_("set POIs", errorCode, controller_->setPois(data_.pois), true)) {
            failAfterClear_("failed to set POIs", tr("Failed to set POIs."));
            return false;
        }
    }
    robotData_->updatePois(data_.pois);
    robotData_->setPoisChanged(true);
    return true;
}

} // namespace vemo::kairon::pilot_deck
