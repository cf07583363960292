#include "layers/laser_layer.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_laser_area_layer_object.h"
#include "layers/layer_manager_service.h"

namespace vemo::kairon::pilot_deck {
namespace {

constexpr uint32_t fanColour = 0x00FF0000;
constexpr double fanLift = 0.01;

} // namespace

LaserLayer::LaserLayer(boost::shared_ptr<context::IContext> context)
    : HostLayer(layerId, "Laser Point", std::move(context))
{
}

void LaserLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    if (const auto manager = layerManager()) holdObject(manager->createLaserAreaObject(frontEnd, fanColour));
}

void LaserLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    if (!isVisible() || !data) return;
    // The last scan of a robot retried or not answering is not where the robot is now: the fan
    // drops it on hiding and draws again from the next scan.
    const bool statusKnown = data->isStatusKnown();
    forEachTyped<ILaserAreaLayerObject>(frontEnd,
                                        [statusKnown](ILaserAreaLayerObject& fan) { fan.setVisible(statusKnown); });
    if (!statusKnown || !data->isLaserScanChanged()) return;
    const std::vector<features::system_resource::LaserPoint> points = data->getLaserPoints();
    core::Pose pose = data->getLaserScanPose();
    pose.z = fanLift;
    forEachTyped<ILaserAreaLayerObject>(frontEnd, [&](ILaserAreaLayerObject& fan) {
        fan.setPose(pose);
        fan.setScan(points);
    });
}

} // namespace vemo::kairon::pilot_deck
