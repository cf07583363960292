/*
 * Keeps a robot model for an attached front end and moves it on update towards the reported pose,
 * smoothing from the last pose stored in poses_. That stored pose, not the raw one, is what
 * robotPoses returns and what the warning icon is placed by. The overlay pass draws the icon while
 * a robot with known status reports errors. poses_ has to follow the held objects, so the removal
 * methods trim it after the base class has dropped its own.
 */
#include "layers/robot_layer.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_layer2d_painter.h"
#include "layers/i_host_layer_manager.h"
#include "layers/robot_pose_smoothing.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/objects/robot3d_object.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {
namespace {

using robot_platforms::kairon::gui::obj::Object3DManager;
using robot_platforms::kairon::gui::obj::RobotFootprint;
using robot_platforms::kairon::gui::obj::RobotZones;

constexpr double modelLift = 0.1;
constexpr int iconSide = 32;

} // namespace

RobotLayer::RobotLayer(boost::shared_ptr<context::IContext> context)
    : LayerBase(layerId, QCoreApplication::translate("QObject", "Robot").toStdString(), true),
      context_(std::move(context))
{
}

boost::shared_ptr<RobotLayer> RobotLayer::create(boost::shared_ptr<context::IContext> context)
{
    return boost::shared_ptr<RobotLayer>(new RobotLayer(std::move(context)));
}

template <class Service>
boost::shared_ptr<Service> RobotLayer::findService() const
{
    // Gives null both when the context has no such service and when the found one is of another
    // type.
    return boost::dynamic_pointer_cast<Service>(context_->findServiceByType(typeid(Service)));
}

void RobotLayer::attachRobot(IRobotData* data, FrontEnd* frontEnd)
{
    const auto manager = findHostLayerManager(*context_);
    if (!manager || !data) return;
    const ModelPtr model(new Robot3DObject(static_cast<Object3DManager*>(frontEnd)));
    // A starting place only: the first update replaces it with the robot's pose.
    model->setPosition(core::Location{1.0, 1.0, 3.0});
    holdObject(manager->createLayerObject(frontEnd, model));
    // Seeds the smoothing, so the first update starts from the robot's real pose. Without an
    // entry, update would jump straight to the target and robotPoses would leave the model out.
    poses_[model] = data->getPose();
    warningShown_ = false;
    placeIcon();
    warningImage_ = manager->createLayer2dImage(QString(warningImagePath).toStdWString());
}

void RobotLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    if (!data) return;
    for (const LayerObjectPtr& object : heldObjects()) {
        // The layer may hold models of several front ends, and data belongs to this one only.
        if (object->frontEnd() != frontEnd) continue;
        core::Pose target = data->getPose();
        // The lift is part of the smoothing target, so the stored poses come to include it too.
        target.z += modelLift;
        const ModelPtr model = modelOf(object);
        if (!model) continue;
        // A robot that is not answering is not where it was last seen.
        object->setVisible(isVisible() && data->isStatusKnown());
        core::Pose next = target;
        const auto stored = poses_.find(model);
        if (stored != poses_.end()) {
            next = smoothRobotPose(stored->second, target);
            stored->second = next;
        }
        model->setPose(next);
    }
}

void RobotLayer::removeRobotObjects(FrontEnd* frontEnd)
{
    // The base class goes first: forgetDroppedModels keeps the poses of whatever is still held, so
    // run earlier it would keep those of the models about to go.
    LayerBase::removeRobotObjects(frontEnd);
    forgetDroppedModels();
}

void RobotLayer::clearObjects()
{
    LayerBase::clearObjects();
    poses_.clear();
}

void RobotLayer::paintOverlay(IRobotData* data, ILayer2dPainter* painter)
{
    // The image exists only after a successful attachRobot.
    if (!warningImage_ || !data) return;
    // The errors of a robot retried or not answering are its last ones: the icon goes with its model.
    warningShown_ = data->isStatusKnown() && !data->getBaseHealthInfo().errors.empty();
    // The icon is placed anew on each paint that shows it, since the robot and the view may both
    // have moved. If it cannot be placed, nothing is drawn.
    if (!warningShown_ || !placeIcon()) return;
    painter->drawImage({iconRect_.x(), iconRect_.y(), iconRect_.width(), iconRect_.height()}, warningImage_);
}

std::vector<core::Pose> RobotLayer::robotPoses(FrontEnd* frontEnd) const
{
    std::vector<core::Pose> result;
    for (const LayerObjectPtr& object : heldObjects()) {
        if (object->frontEnd() != frontEnd) continue;
        const ModelPtr model = modelOf(object);
        const auto stored = model ? poses_.find(model) : poses_.end();
        if (stored != poses_.end()) result.push_back(stored->second);
    }
    return result;
}

// Reaches only the models held at the time of the call; attachRobot does not apply it to later
// ones. An absent footprint or area list is not skipped: a default-made value goes to the model
// instead.
void RobotLayer::setRobotShape(float size, const boost::optional<Extents>& footprint,
                               const boost::optional<std::vector<Extents>>& frontAreas)
{
    RobotFootprint outline;
    if (footprint) outline = {true, footprint->first, footprint->second};
    RobotZones zones;
    if (frontAreas) zones = {true, *frontAreas};
    // The size first: the model builds its rectangles in units of it.
    forEachModel([&](Robot3DObject& model) {
        model.setSize(size);
        model.setFootprint(outline);
        model.setZones(zones);
    });
}

void RobotLayer::setRobotColor(uint32_t argb)
{
    forEachModel([argb](Robot3DObject& model) { model.setDiscColor(argb); });
}

// Null when the held object is not a Robot3DObject, so callers test the result before using it.
RobotLayer::ModelPtr RobotLayer::modelOf(const LayerObjectPtr& object) const
{
    return boost::dynamic_pointer_cast<Robot3DObject>(object->object3D());
}

template <class Visit>
void RobotLayer::forEachModel(Visit visit) const
{
    for (const LayerObjectPtr& object : heldObjects())
        if (const ModelPtr model = modelOf(object)) visit(*model);
}

// Builds a new map from the models still held and swaps it in, so entries without a held object
// disappear.
void RobotLayer::forgetDroppedModels()
{
    decltype(poses_) kept;
    for (const LayerObjectPtr& object : heldObjects()) {
        const ModelPtr model = modelOf(object);
        const auto stored = model ? poses_.find(model) : poses_.end();
        if (stored != poses_.end()) kept.insert(*stored);
    }
    poses_.swap(kept);
}

bool RobotLayer::placeIcon()
{
    const auto workspace = findService<IWorkspace>();
    // An early return leaves iconRect_ at its former value, so callers that draw must check the
    // result.
    if (!workspace || poses_.empty()) return false;
    // With several models, only the first entry of poses_ carries the icon.
    const core::Pose& robot = poses_.begin()->second;
    QPoint screen;
    if (!workspace->mapToScreen(MapPoint{float(robot.x), float(robot.y)}, screen)) return false;
    // The gap to the robot grows with the zoom while the icon keeps its size. For a robot at
    // screen (300, 200) and zoom 1, top is 200 - 32 - 20 = 148 and left is 300 - 16 = 284; at zoom
    // 2, top is 128.
    const int top = int(float(screen.y() - iconSide) - 20 * workspace->viewZoom());
    iconRect_ = QRect(screen.x() - iconSide / 2, top, iconSide, iconSide);
    return true;
}

} // namespace vemo::kairon::pilot_deck
