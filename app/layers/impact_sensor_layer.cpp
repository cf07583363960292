/*
 * Shows the impact sensors of a single kind around the robot in each view. The base class does the
 * work; the subclasses differ in the id, name and kind number they pass to it. Each update joins
 * sensor descriptions with their values, takes the pose from the robot layer and hands the full
 * list, with the kind number, to the view's marker object.
 */
#include "layers/impact_sensor_layer.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "layers/i_host_layer_manager.h"
#include "layers/i_robot_poses.h"
#include "layers/impact_sensor_readings.h"
#include "layers/typed_layer_object.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/objects/impact_sensors3d_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::ImpactSensors3DObject;

ImpactSensorLayer::ImpactSensorLayer(std::string id, const char* name, int sensorKind,
                                     boost::shared_ptr<context::IContext> context)
    : HostLayer(std::move(id), name, std::move(context)), sensorKind_(sensorKind)
{
}

void ImpactSensorLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    holdPlain(frontEnd, ImpactSensors3DObject::create(objectManagerOf(frontEnd)));
}

// A missing manager, robot layer or robot model all end in the default pose, so callers need no
// check of their own.
core::Pose ImpactSensorLayer::robotPose(FrontEnd* frontEnd) const
{
    const auto manager = layerManager();
    const boost::optional<core::Pose> pose = manager ? firstRobotPose(*manager, frontEnd) : boost::none;
    return pose.value_or(core::Pose{});
}

void ImpactSensorLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    if (!data || !frontEnd) return;
    // The last readings of a robot retried or not answering are not current: its markers
    // stay hidden until it reports again.
    const bool statusKnown = data->isStatusKnown();
    // Unchanged data ends the update only while the status is known. With an unknown status the
    // call goes on even if all three flags are false, so that the markers receive false for their
    // visibility.
    if (statusKnown && !data->isPoseChanged() && !data->isImpactSensorValuesChanged() &&
        !data->isImpactSensorsInfoChanged())
        return;
    const core::Pose pose = robotPose(frontEnd);
    const auto readings = impactSensorReadings(data->getImpactSensorsInfo(), data->getImpactSensorValues());
    forEachObject<ImpactSensors3DObject>(frontEnd, [&](ImpactSensors3DObject& sensors) {
        sensors.setSensors(pose, readings, frontEnd->displayOptions(), sensorKind_, isVisible() && statusKnown);
    });
}

// attachRobot does hold a marker object, but this override keeps it out of the list that
// collectObjects gathers.
std::vector<ILayer::Object3DPtr> ImpactSensorLayer::objects(FrontEnd*)
{
    return {};
}

BumperLayer::BumperLayer(boost::shared_ptr<context::IContext> context)
    : ImpactSensorLayer(layerId, "Bumper", 0, std::move(context))
{
}

CliffLayer::CliffLayer(boost::shared_ptr<context::IContext> context)
    : ImpactSensorLayer(layerId, "Cliff", 1, std::move(context))
{
}

SonarLayer::SonarLayer(boost::shared_ptr<context::IContext> context)
    : ImpactSensorLayer(layerId, "Sonar", 2, std::move(context))
{
}

MagTapeLayer::MagTapeLayer(boost::shared_ptr<context::IContext> context)
    : ImpactSensorLayer(layerId, "Mag Tape", 5, std::move(context))
{
}

} // namespace vemo::kairon::pilot_deck
