// Watching a robot: connecting its controller's data signals, seeding the model
// from the controller's cached state, and the robot layer refresh. GUI thread.
#include "controller/data_model/nrvn_robot_client_data_model_holder.h"

#include "controller/data_model/i_robot_shape_layer.h"
#include "host_api/controller/controller.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/services/i_robot.h"

namespace vemo::kairon::pilot_deck {

namespace {

// refreshRobotLayer uses this color when the model's getRobotSize succeeds and the other one when
// it fails; both share the top byte 0x66.
constexpr uint32_t configuredRobotColor = 0x660000FF;
constexpr uint32_t estimatedRobotColor = 0x668A2BE2;

using ControllerPtr = std::shared_ptr<robot_platforms::kairon::ctrl::Controller>;
using Lock = std::lock_guard<std::mutex>;

// A null robot gives an empty pointer, so one check in each caller covers both a missing robot and
// a missing controller.
ControllerPtr controllerOf(const boost::shared_ptr<IRobot>& robot)
{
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

void NrvnRobotClientDataModelHolder::addWatchRobot(const boost::shared_ptr<IRobot>& robot)
{
    const ControllerPtr controller = controllerOf(robot);
    if (!controller) return;
    NrvnRobotControllerSignalAgent* source = controller->getSignalAgent();
    {
        Lock lock(mutex_);
        // Set before the connections exist: they are direct, so a signal can arrive on a
        // controller thread before connectSource returns, and the holder compares its source with
        // this pointer.
        watched_ = source;
    }
    agent_.connectSource(source);
    ControllerSeed seed(*controller);
    {
        Lock lock(mutex_);
        RobotMapData& data = model_.data();
        // The pending and the model copy start out equal, so no pending bits of a previously
        // watched robot are left behind.
        pendingHealthStatus_ = data.healthStatus = seed.healthStatus;
        pendingCtrlFlags_ = data.ctrlFlags = seed.ctrlFlags;
        // The documents are swapped, not copied, to keep the lock short. The old ones end up in
        // seed and are freed when it goes out of scope, after mutex_ is released.
        data.robotConfig.swap(seed.robotConfig);
        data.binaryConfig.swap(seed.binaryConfig);
        data.robotFeaturesInfo.swap(seed.robotFeaturesInfo);
        data.deviceInfo = seed.deviceInfo;
        // The seed has no device status, so the model gets a default one in place of the previous
        // robot's.
        data.deviceStatus = RobotDeviceStatusInfo();
        data.pose = seed.pose;
        data.poseChanged = true;
        posePending_ = false;
        data.impactSensorsInfo.swap(seed.impactSensorsInfo);
        // The flags go up for emptied items too, here and below, so that whoever draws by these
        // flags also removes what the previous robot left.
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
        // Only the robot being watched is cleared: if B was added after A, removing A leaves
        // watched_ at B and still disconnects A below.
        if (watched_ == source) watched_ = nullptr;
    }
    agent_.disconnectSource(source);
    logger.info("End.");
}

// Returns without effect when the context, the layer manager or the layer is missing; a failed
// pointer cast gives an empty pointer, which the checks catch.
void NrvnRobotClientDataModelHolder::refreshRobotLayer()
{
    if (!context_) return;
    const auto layers = boost::dynamic_pointer_cast<ILayerManager>(context_->findServiceByType(typeid(ILayerManager)));
    if (!layers) return;
    const auto layer = boost::dynamic_pointer_cast<IRobotShapeLayer>(layers->layerById(IRobotShapeLayer::layerId));
    if (!layer) return;
    float size = 0;
    // The result only selects the color: size is passed on either way, and is 0 if getRobotSize
    // leaves it alone.
    const bool configured = model_.getRobotSize(size);
    layer->setRobotShape(size, model_.getRobotFootprint(), model_.getCollisionMonitorShapes());
    layer->setRobotColor(configured ? configuredRobotColor : estimatedRobotColor);
}

} // namespace vemo::kairon::pilot_deck
