/*
 * Buffers what the watched robot's controller reports and hands it to the model once per frame.
 * The store handlers check the source under the mutex; most keep just the newest value, while grid
 * maps and past path pieces are queued in order of arrival. applyPendingUpdates moves the pending
 * values over, raises the change flags, and merges maps and path pieces after unlocking.
 * addWatchRobot switches the accepted source, connects it and then seeds the model from the
 * controller's cached state; removeWatchRobot stops accepting before it disconnects. A new robot
 * or a new configuration also sends fresh geometry to the robot layer.
 */
#include "controller/data_model/nrvn_robot_client_data_model_holder.h"

#include "context/application_context.h"
#include "controller/data_model/i_robot_shape_layer.h"
#include "features/location_provider/bitmap_map.h"
#include "host_api/controller/controller.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/services/i_robot.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {

namespace {

using features::location_provider::ImageFeaturesMap;
using features::location_provider::Map;
using features::location_provider::MapKind;
using features::location_provider::MapType;
using features::location_provider::PointsMap;
using features::location_provider::RectangleAreaMap;
using Lock = std::lock_guard<std::mutex>;

// A dock this close to the described dock lends it its name (metres, strictly less).
constexpr double dockMatchDistance = 0.05;

double distance(const core::Pose& a, const core::Pose& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Swaps the pointer out and copies what it pointed to; false when nothing was pending.
template <typename Pointer, typename Item>
bool takePending(Pointer& pending, Item& current)
{
    if (!pending) return false;
    // Copied rather than moved: the pointee is shared with whoever sent it, and several of these
    // pointers are to const.
    current = *pending;
    pending.reset();
    return true;
}

void applyMapUpdates(const PendingMapUpdates::Entries& updates, robot_platforms::kairon::data::MapManager& grid)
{
    // Updates must be applied in queue order. A whole map empties the grid before it is merged, a
    // partial one is laid over what is there: a whole map followed by a partial one leaves both,
    // and nothing from before them.
    for (const MapUpdate& update : updates) {
        if (!update.partial) grid.clear();
        grid.mergeMap(update.map);
    }
}

// refreshRobotLayer uses the first colour when the size was read from a configuration and the
// second when it had to be estimated, so the two cases differ on screen.
constexpr uint32_t configuredRobotColor = 0x660000FF;
constexpr uint32_t estimatedRobotColor = 0x668A2BE2;

using ControllerPtr = std::shared_ptr<robot_platforms::kairon::ctrl::Controller>;

ControllerPtr controllerOf(const boost::shared_ptr<IRobot>& robot)
{
    // A null robot gives a null controller, which addWatchRobot and removeWatchRobot both take as
    // nothing to do.
    return robot ? robot->getController() : ControllerPtr();
}

// What the model starts from, copied before the holder locks itself: the
// controller's getters take the controller's own locks.
struct ControllerSeed {
    uint32_t healthStatus = 0;
    uint32_t ctrlFlags = 0;
    Json::Value robotConfig;
    Json::Value binaryConfig;
    Json::Value robotFeaturesInfo;
    robot_platforms::kairon::ctrl::ControllerDeviceInfo deviceInfo;
    core::Pose pose;
    std::vector<features::impact_sensor::ImpactSensorInfo> impactSensorsInfo;

    explicit ControllerSeed(robot_platforms::kairon::ctrl::Controller& controller)
        : healthStatus(controller.getHealthStatus()), ctrlFlags(controller.getCtrlFlags())
    {
        controller.getCachedRobotConfig(robotConfig);
        controller.getCachedBinaryConfig(binaryConfig);
        controller.getCachedRobotFeaturesInfo(robotFeaturesInfo);
        controller.getCachedDeviceInfo(deviceInfo);
        controller.getCachedPose(pose);
        controller.getCachedImpactSensorsInfo(impactSensorsInfo);
    }
};

} // namespace

// agent_ is declared last, so the other members are already built when it receives this.
NrvnRobotClientDataModelHolder::NrvnRobotClientDataModelHolder(boost::shared_ptr<context::IContext> context)
    : context_(std::move(context)), agent_(this)
{
}

NrvnRobotClientDataModelHolder::NrvnRobotClientDataModelHolder()
    : NrvnRobotClientDataModelHolder(context::getApplicationContext())
{
}

uint64_t NrvnRobotClientDataModelHolder::droppedMapUpdates() const
{
    // One lock covers all four queues, so the sum belongs to a single moment even while controller
    // threads push.
    Lock lock(mutex_);
    return pendingExploreMap_.droppedCount() + pendingSweepMap_.droppedCount() + pendingHiddenMap_.droppedCount() +
           pendingLocalHiddenMap_.droppedCount();
}

void NrvnRobotClientDataModelHolder::applyPendingUpdates()
{
    RobotMapData& data = model_.data();
    // These locals receive the queues under the lock and are worked through after it is released,
    // so controller threads wait for the hand-over and not for the map merging.
    PendingMapUpdates::Entries explore, sweep, hidden, localHidden;
    PastPathBatches pastPath;
    bool configChanged = false;
    {
        Lock lock(mutex_);
        // Health status and control flags have no pending mark and are copied in every frame.
        // Whatever the pending copies hold therefore overrides the model, which is why
        // addWatchRobot sets both sides.
        data.healthStatus = pendingHealthStatus_;
        data.ctrlFlags = pendingCtrlFlags_;
        if (takePending(pendingDeviceStatus_, data.deviceStatus)) model_.reports().deviceStatus = true;
        if (actionStatusPending_) {
            // Raised even when the status that arrived is empty, so a robot that reported no
            // action can be told from one that has not reported yet.
            model_.reports().actionStatus = true;
            data.currentActionStatus = pendingActionStatus_;
            pendingActionStatus_.reset();
            actionStatusPending_ = false;
        }
        if (homeDockPending_) {
            data.homeDockChanged = true;
            // The pending description and docks are kept after copying. When just one of them
            // arrives later, matchHomeDockName still needs the other, and both are then copied
            // again.
            data.homeDockDesc = pendingHomeDockDesc_;
            data.homeDocks = pendingHomeDocks_;
            homeDockPending_ = false;
        }
        if (posePending_) {
            data.poseChanged = true;
            data.pose = pendingPose_;
            posePending_ = false;
        }
        explore = pendingExploreMap_.takeAll();
        sweep = pendingSweepMap_.takeAll();
        hidden = pendingHiddenMap_.takeAll();
        localHidden = pendingLocalHiddenMap_.takeAll();
        // For the maps, paths and scan below, a null object means nothing is pending, so each is
        // set back to a default-constructed one once it has been taken.
        if (!pendingUwbMap_.isNull()) {
            data.uwbMapChanged = true;
            data.uwbMap = pendingUwbMap_;
            pendingUwbMap_ = PointsMap();
        }
        if (!pendingImageFeaturesMaps_.empty()) {
            data.imageFeaturesMapsChanged = true;
            data.imageFeaturesMaps.swap(pendingImageFeaturesMaps_);
            // After the swap the pending map holds the model's old entries; left there, they would
            // count as new and be swapped back in the next frame.
            pendingImageFeaturesMaps_.clear();
        }
        if (!pendingRectangleAreaMap_.isNull()) {
            data.rectangleAreasChanged = true;
            data.rectangleAreaMap = pendingRectangleAreaMap_;
            pendingRectangleAreaMap_ = RectangleAreaMap();
        }
        applyPois();
        // The |= keeps a flag that was raised before this frame, as addWatchRobot does for the
        // impact sensors; a plain assignment would erase it when nothing is pending.
        data.virtualWallsChanged |= takePending(pendingVirtualWalls_, data.virtualWalls);
        data.virtualTracksChanged |= takePending(pendingVirtualTracks_, data.virtualTracks);
        data.impactSensorsInfoChanged |= takePending(pendingImpactSensorsInfo_, data.impactSensorsInfo);
        data.impactSensorValuesChanged |= takePending(pendingImpactSensorValues_, data.impactSensorValues);
        data.sensorsBriefInfoChanged |= takePending(pendingSensorsBriefInfo_, data.sensorsBriefInfo);
        // The path and its milestones share one change flag, but each is taken on its own, so a
        // null one leaves the model's previous points in place.
        if (!pendingRemainingPath_.isNull()) {
            data.pathChanged = true;
            data.remainingPath = pendingRemainingPath_.getPoints();
            pendingRemainingPath_ = features::motion_planner::Path();
        }
        if (!pendingRemainingMilestones_.isNull()) {
            data.pathChanged = true;
            data.remainingMilestones = pendingRemainingMilestones_.getPoints();
            pendingRemainingMilestones_ = features::motion_planner::Path();
        }
        if (!pendingLaserScan_.isNull()) {
            data.laserScanChanged = true;
            data.laserPoints = pendingLaserScan_.getLaserPoints();
            // The scan is stored together with the pose it arrived with. The pending pose needs no
            // reset because it is read only when a scan is pending.
            data.laserScanPose = pendingLaserScanPose_;
            pendingLaserScan_ = features::system_resource::LaserScan();
        }
        data.baseHealthInfoChanged |= takePending(pendingBaseHealthInfo_, data.baseHealthInfo);
        pastPath.swap(pendingPastPath_);
        if (!pendingRobotConfig_.isNull()) {
            data.robotConfig.swap(pendingRobotConfig_);
            // The swap has left the old configuration in the pending slot. Without this reset it
            // would look like a new one and replace the current configuration in the next frame.
            pendingRobotConfig_ = Json::Value();
            configChanged = true;
        }
    }
    // Merging needs no lock: the queues are now local, and the store handlers write to the pending
    // copies, not to the model's grids.
    applyMapUpdates(explore, data.exploreMap);
    applyMapUpdates(sweep, data.sweepMap);
    applyMapUpdates(hidden, data.hiddenMap);
    applyMapUpdates(localHidden, data.localHiddenMap);
    for (const auto& [index, path] : pastPath) {
        // A negative index starts a new trail. The same entry may carry points, which are then
        // added to the emptied trail; with a null or empty path it just clears.
        if (index < 0) {
            data.pastPathChanged = true;
            data.pastPath.clear();
        }
        if (path.isNull() || path.getPoints().empty()) continue;
        data.pastPathChanged = true;
        // The last stored point gives way to the first point of the new piece: a trail A, B, C
        // followed by the piece D, E becomes A, B, D, E.
        if (!data.pastPath.empty()) data.pastPath.pop_back();
        const std::vector<core::Location>& points = path.getPoints();
        data.pastPath.insert(data.pastPath.end(), points.begin(), points.end());
    }
    // Left until the lock is released because it calls into the layer services, and until the new
    // configuration is in the model, from which the geometry is read.
    if (configChanged) refreshRobotLayer();
}

// Under the holder mutex. The rule lets robots of version 2.9 and later show
// their points of interest, and every robot that is not an rtm build.
void NrvnRobotClientDataModelHolder::applyPois()
{
    if (!poisPending_) return;
    const robot_platforms::kairon::ctrl::ControllerDeviceInfo info = model_.getDeviceInfo();
    // While points are held back, poisPending_ stays set, so the test is repeated in each frame
    // with the newest points and they go through as soon as the device info allows it.
    if (!info.keepsOwnPois()) {
        // The changed flag is raised only when updatePois returns true, but the pending mark is
        // cleared either way.
        if (model_.updatePois(pendingPois_)) model_.setPoisChanged(true);
        poisPending_ = false;
        return;
    }
    // This branch is reached in every frame while points wait, so without the flag the message
    // would fill the log.
    if (!poisHeldLogged_) {
        logger_.info("Points of interest held back: robot version %s shows none", info.kdkVersion.c_str());
        poisHeldLogged_ = true;
    }
}

// Null means that the kind is not kept as a grid; storeMapUpdate and storeClearMap then go on to
// their own switch. The pointer leads into guarded state, so it may be used only while the mutex
// is held.
PendingMapUpdates* NrvnRobotClientDataModelHolder::gridQueue(MapKind kind)
{
    switch (kind) {
    case MapKind::Explorer: return &pendingExploreMap_;
    case MapKind::Sweep: return &pendingSweepMap_;
    case MapKind::Hidden: return &pendingHiddenMap_;
    case MapKind::LocalHidden: return &pendingLocalHiddenMap_;
    default: return nullptr;
    }
}

void NrvnRobotClientDataModelHolder::storeHealthStatus(Source source, uint32_t bits)
{
    Lock lock(mutex_);
    if (accepts(source)) pendingHealthStatus_ = bits;
}

void NrvnRobotClientDataModelHolder::storeCtrlFlags(Source source, uint32_t flags)
{
    Lock lock(mutex_);
    if (accepts(source)) pendingCtrlFlags_ = flags;
}

void NrvnRobotClientDataModelHolder::storeRobotDeviceStatus(Source source,
                                                            const std::shared_ptr<RobotDeviceStatusInfo>& status)
{
    Lock lock(mutex_);
    // A null status is ignored and does not clear the pending one. Of several that arrive between
    // two frames, the last one wins.
    if (accepts(source) && status) pendingDeviceStatus_ = status;
}

void NrvnRobotClientDataModelHolder::storeCurrentActionStatus(Source source,
                                                              const boost::optional<core::ActionStatus>& status)
{
    Lock lock(mutex_);
    if (!accepts(source)) return;
    pendingActionStatus_ = status;
    actionStatusPending_ = true;
}

void NrvnRobotClientDataModelHolder::storeHomeDockDesc(Source source, const boost::optional<core::HomeDesc>& desc)
{
    Lock lock(mutex_);
    if (!accepts(source)) return;
    homeDockPending_ = true;
    pendingHomeDockDesc_ = desc;
    // The description and the dock list arrive separately and in either order, so both handlers
    // run the match after storing their part.
    matchHomeDockName();
}

void NrvnRobotClientDataModelHolder::storeHomeDocks(Source source, const std::vector<core::PoseEntry>& docks)
{
    Lock lock(mutex_);
    if (!accepts(source)) return;
    homeDockPending_ = true;
    pendingHomeDocks_ = docks;
    matchHomeDockName();
}

void NrvnRobotClientDataModelHolder::matchHomeDockName()
{
    if (!pendingHomeDockDesc_) return;
    // The first dock in list order that is near enough wins. With the description at x 1.03 and a
    // dock at x 1.00, other coordinates equal, the distance of 0.03 is under 0.05 and the name is
    // taken; at x 1.06 the description keeps the name it came with.
    for (const core::PoseEntry& dock : pendingHomeDocks_) {
        if (distance(pendingHomeDockDesc_->pose, dock.pose) < dockMatchDistance) {
            pendingHomeDockDesc_->name = dock.name;
            return;
        }
    }
}

void NrvnRobotClientDataModelHolder::storeRobotPose(Source source, const core::Pose& pose)
{
    Lock lock(mutex_);
    if (!accepts(source)) return;
    posePending_ = true;
    pendingPose_ = pose;
}

void NrvnRobotClientDataModelHolder::storeMapUpdate(Source source, MapType type, MapKind kind, const Map& map,
                                                    bool partial)
{
    // Tested before locking, so a null map costs no wait and cannot displace an update that is
    // still queued.
    if (map.isNull()) return;
    Lock lock(mutex_);
    if (!accepts(source)) return;
    if (PendingMapUpdates* queue = gridQueue(kind)) {
        // A whole map makes everything queued before it moot.
        if (!partial) queue->clear();
        queue->push(MapUpdate{type, kind, map, partial});
        return;
    }
    // The robot names the kind; a map object of another type is dropped.
    switch (kind) {
    case MapKind::Uwb:
        if (const PointsMap points(map); !points.isNull()) pendingUwbMap_ = points;
        break;
    case MapKind::Kind50:
    case MapKind::Maker:
        // Kind and type must agree here, and the map must also convert. The entry is keyed by
        // kind, so a newer map replaces a waiting one of its own kind and leaves the other kind
        // alone.
        if (type != MapType::ImageFeatures) break;
        if (const ImageFeaturesMap features(map); !features.isNull()) pendingImageFeaturesMaps_[kind] = features;
        break;
    case MapKind::RectangleArea:
        if (const RectangleAreaMap areas(map); !areas.isNull()) pendingRectangleAreaMap_ = areas;
        break;
    default: break;
    }
}

void NrvnRobotClientDataModelHolder::storeClearMap(Source source, MapKind kind)
{
    Lock lock(mutex_);
    if (!accepts(source)) return;
    if (PendingMapUpdates* queue = gridQueue(kind)) {
        queue->clear();
        // Emptying the queue alone would leave the model's grid as it is. An empty map marked as
        // whole makes applyMapUpdates clear the grid, and partial updates that follow build on the
        // cleared one.
        queue->push(MapUpdate{MapType::Bitmap, kind, features::location_provider::BitmapMap(), false});
        return;
    }
    switch (kind) {
    // Built with 0 and not by default, because a default-constructed map is what marks nothing
    // pending.
    case MapKind::Uwb: pendingUwbMap_ = PointsMap(0); break;
    case MapKind::Kind50:
    case MapKind::Maker: pendingImageFeaturesMaps_.erase(kind); break;
    case MapKind::RectangleArea: pendingRectangleAreaMap_ = RectangleAreaMap(0); break;
    default: break;
    }
}

void NrvnRobotClientDataModelHolder::storeVirtualWalls(Source source,
                                                       const std::shared_ptr<std::vector<core::Line>>& walls)
{
    Lock lock(mutex_);
    // A null pointer is ignored, while an empty list is a real value that removes the walls from
    // the model.
    if (accepts(source) && walls) pendingVirtualWalls_ = walls;
}

void NrvnRobotClientDataModelHolder::storeImpactSensorsInfo(
    Source source, const std::shared_ptr<const std::vector<features::impact_sensor::ImpactSensorInfo>>& info)
{
    Lock lock(mutex_);
    if (accepts(source) && info) pendingImpactSensorsInfo_ = info;
}

void NrvnRobotClientDataModelHolder::storeImpactSensorValues(
    Source source, const std::shared_ptr<IRobotData::ImpactSensorValues>& values)
{
    Lock lock(mutex_);
    if (accepts(source) && values) pendingImpactSensorValues_ = values;
}

void NrvnRobotClientDataModelHolder::storeSensorsBriefInfo(
    Source source, const std::shared_ptr<const std::vector<IRobotData::SensorBriefInfo>>& info)
{
    Lock lock(mutex_);
    if (accepts(source) && info) pendingSensorsBriefInfo_ = info;
}

void NrvnRobotClientDataModelHolder::storePathMilestones(Source source, const features::motion_planner::Path& path,
                                                         const features::motion_planner::Path& milestones)
{
    Lock lock(mutex_);
    if (!accepts(source)) return;
    // Both are replaced together, so the next frame does not mix a new path with the milestones of
    // an unread older one.
    pendingRemainingPath_ = path;
    pendingRemainingMilestones_ = milestones;
}

void NrvnRobotClientDataModelHolder::storePastPath(Source source, int32_t index,
                                                   const features::motion_planner::Path& path)
{
    Lock lock(mutex_);
    // Added to the list, not overwritten: each piece extends the trail, so a piece lost between
    // two frames would leave a gap.
    if (accepts(source)) pendingPastPath_.emplace_back(index, path);
}

void NrvnRobotClientDataModelHolder::storeLaserScan(Source source, const features::system_resource::LaserScan& scan,
                                                    const core::Pose& pose)
{
    // A null scan returns early and leaves an unread valid one pending together with its pose.
    if (scan.isNull()) return;
    Lock lock(mutex_);
    if (!accepts(source)) return;
    pendingLaserScan_ = scan;
    pendingLaserScanPose_ = pose;
}

void NrvnRobotClientDataModelHolder::storeVirtualTracks(Source source,
                                                        const std::shared_ptr<std::vector<core::Line>>& tracks)
{
    Lock lock(mutex_);
    if (accepts(source) && tracks) pendingVirtualTracks_ = tracks;
}

void NrvnRobotClientDataModelHolder::storeBaseHealthInfo(
    Source source, const std::shared_ptr<const features::system_resource::BaseHealthInfo>& health)
{
    Lock lock(mutex_);
    if (accepts(source) && health) pendingBaseHealthInfo_ = health;
}

void NrvnRobotClientDataModelHolder::storeRobotConfig(Source source, const Json::Value& config)
{
    // The document is copied before locking, so other threads wait for a swap and not for a deep
    // copy. Since copy is declared before lock, the replaced document is also destroyed after the
    // mutex is released.
    Json::Value copy = config;
    Lock lock(mutex_);
    if (accepts(source)) pendingRobotConfig_.swap(copy);
}

void NrvnRobotClientDataModelHolder::storePois(Source source, const core::PoseEntryMap& pois)
{
    // Same order as in storeRobotConfig: copy first, lock second, and the old points are freed
    // after unlocking.
    core::PoseEntryMap copy = pois;
    Lock lock(mutex_);
    if (!accepts(source)) return;
    poisPending_ = true;
    pendingPois_.swap(copy);
}

void NrvnRobotClientDataModelHolder::addWatchRobot(const boost::shared_ptr<IRobot>& robot)
{
    const ControllerPtr controller = controllerOf(robot);
    if (!controller) return;
    NrvnRobotControllerSignalAgent* source = controller->getSignalAgent();
    {
        Lock lock(mutex_);
        // Set before connecting, because a signal that arrives as soon as the connection exists
        // would otherwise be refused.
        watched_ = source;
    }
    agent_.connectSource(source);
    // The snapshot is taken after connecting, so a configuration that arrives in between waits in
    // the pending slot and is applied in the next frame.
    ControllerSeed seed(*controller);
    {
        Lock lock(mutex_);
        RobotMapData& data = model_.data();
        // Pending and model copies are set together; otherwise the next applyPendingUpdates would
        // overwrite the seeded values with the pending ones left from before.
        pendingHealthStatus_ = data.healthStatus = seed.healthStatus;
        pendingCtrlFlags_ = data.ctrlFlags = seed.ctrlFlags;
        // The seed is local and not needed afterwards, so swapping saves copying the documents;
        // the old ones are freed with it, after the lock.
        data.robotConfig.swap(seed.robotConfig);
        data.binaryConfig.swap(seed.binaryConfig);
        data.robotFeaturesInfo.swap(seed.robotFeaturesInfo);
        data.deviceInfo = seed.deviceInfo;
        data.deviceStatus = RobotDeviceStatusInfo();
        // Nothing has been reported by this robot yet, so what the previous one reported must not
        // count for it.
        model_.reports() = NrvnRobotClientDataModel::Reports{false, false};
        data.pose = seed.pose;
        data.poseChanged = true;
        // A pose still waiting may come from the robot watched before and would replace the seeded
        // one in the next frame.
        posePending_ = false;
        data.impactSensorsInfo.swap(seed.impactSensorsInfo);
        // Raised for the emptied values too, so that readers drop what they still show of the
        // previous robot.
        data.impactSensorsInfoChanged = data.impactSensorValuesChanged = data.sensorsBriefInfoChanged = true;
        data.impactSensorValues.clear();
        data.sensorsBriefInfo.clear();
        data.homeDockChanged = true;
        data.homeDockDesc.reset();
        data.homeDocks.clear();
        data.imageFeaturesMapsChanged = true;
        data.imageFeaturesMaps.clear();
        data.rectangleAreasChanged = true;
        data.rectangleAreaMap = features::location_provider::RectangleAreaMap();
    }
    // The next map poll fetches the whole known area.
    controller->requestFullMapSync();
    // Runs after the seeding and outside the lock, since the size, footprint and areas are
    // computed from the configuration just installed.
    refreshRobotLayer();
}

void NrvnRobotClientDataModelHolder::removeWatchRobot(const boost::shared_ptr<IRobot>& robot)
{
    const ControllerPtr controller = controllerOf(robot);
    if (!controller) return;
    const system::util::Logger logger("NrvnRobotClientDataModelHolder.removeWatchRobot");
    logger.info("Begin.");
    Source source = controller->getSignalAgent();
    {
        // Late signals racing the disconnection are dropped from here on.
        Lock lock(mutex_);
        // Compared first because another robot may be watched by now; removing the earlier one
        // must not cut off the signals of its successor.
        if (watched_ == source) watched_ = nullptr;
    }
    // The mutex is already released here, so a store handler still running on a controller thread
    // can take it and finish.
    agent_.disconnectSource(source);
    logger.info("End.");
}

void NrvnRobotClientDataModelHolder::refreshRobotLayer()
{
    // A missing context, layer manager or layer ends the call quietly. Nothing is remembered for
    // later; the next call computes and sends the complete geometry again.
    if (!context_) return;
    const auto layers = boost::dynamic_pointer_cast<ILayerManager>(context_->findServiceByType(typeid(ILayerManager)));
    if (!layers) return;
    const auto layer = boost::dynamic_pointer_cast<IRobotShapeLayer>(layers->layerById(IRobotShapeLayer::layerId));
    if (!layer) return;
    const auto footprint = model_.getRobotFootprint();
    const auto frontAreas = model_.getCollisionMonitorShapes();
    float size = 0;
    // size is filled in on both outcomes, so it can be passed on unchecked; the result only
    // selects the colour.
    const bool configured = model_.getRobotSize(size);
    layer->setRobotGeometry(size, footprint, frontAreas);
    layer->setRobotColor(configured ? configuredRobotColor : estimatedRobotColor);
}

} // namespace vemo::kairon::pilot_deck
