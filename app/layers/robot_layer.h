// The layer that shows the robot model of each view and moves it smoothly toward
// the reported pose, half the remaining distance per frame. The sensor layers
// and the main scene read the smoothed poses. While the robot answers and its
// base reports errors it draws a warning icon over the robot on the overlay;
// the default workmode treats a click inside the shown icon as a request for
// the health form. The data model's holder pushes the robot's shape and colour whenever the
// robot configuration changes. GUI thread.
#pragma once

#include "context/application_context.h"
#include "controller/data_model/i_robot_shape_layer.h"
#include "core/pose.h"
#include "host_api/layers/i_layer2d_image.h"
#include "host_api/layers/layer_base.h"
#include "layers/i_robot_poses.h"
#include "layers/i_robot_warning_icon.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/optional.hpp>
#include <boost/smart_ptr/owner_less.hpp>
#include <QRect>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {
class Robot3DObject;
}

namespace vemo::kairon::pilot_deck {

class RobotLayer : public boost::enable_shared_from_this<RobotLayer>,
                   public LayerBase,
                   public IRobotShapeLayer,
                   public IRobotPoses,
                   public IRobotWarningIcon {
public:
    using Extents = IRobotShapeLayer::Extents;
    using Robot3DObject = robot_platforms::kairon::gui::obj::Robot3DObject;
    static constexpr const char* layerId = IRobotShapeLayer::layerId;
    static constexpr const char* warningImagePath = ":/NrvnPilotDeck/res/ExclamationPoint.png";

    // Layer manager and workspace are looked up in the context.
    static boost::shared_ptr<RobotLayer> create(
        boost::shared_ptr<context::IContext> context = context::getApplicationContext());

    // A model per view, made through the layer manager of the application context.
    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    // Every frame: the view's models approach the reported pose raised by 0.1 m.
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    // These also forget the smoothed poses of the models they drop.
    void removeRobotObjects(FrontEnd* frontEnd) override;
    void clearObjects() override;
    void paintOverlay(IRobotData* data, ILayer2dPainter* painter) override;

    // The smoothed pose of each of the view's models, in held order.
    std::vector<core::Pose> robotPoses(FrontEnd* frontEnd) const override;
    // Reaches every model present, of every view; frontAreas are the zones ahead
    // of the robot (slow-down first, then stop).
    void setRobotShape(float size, const boost::optional<Extents>& footprint,
                       const boost::optional<std::vector<Extents>>& frontAreas);
    // The data model's holder pushes the robot's geometry here; it is the shape above.
    void setRobotGeometry(float size, const boost::optional<Extents>& footprint,
                          const boost::optional<std::vector<Extents>>& frontAreas) override
    {
        setRobotShape(size, footprint, frontAreas);
    }
    // The disc colour of every model present, ARGB.
    void setRobotColor(uint32_t argb) override;

    // Whether the last overlay paint found base errors of an answering robot,
    // and where the icon was last placed (widget pixels, 32 × 32).
    bool warningShown() const override { return warningShown_; }
    QRect iconRect() const override { return iconRect_; }

protected:
    explicit RobotLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());

private:
    using ModelPtr = boost::shared_ptr<Robot3DObject>;

    boost::shared_ptr<Robot3DObject> modelOf(const LayerObjectPtr& object) const;
    template <class Service>
    boost::shared_ptr<Service> findService() const;
    template <class Visit>
    void forEachModel(Visit visit) const;
    void forgetDroppedModels();
    bool placeIcon();

    const boost::shared_ptr<context::IContext> context_;
    std::map<ModelPtr, core::Pose, boost::owner_less<ModelPtr>> poses_;
    bool warningShown_ = false;
    QRect iconRect_{0, 0, 0, 0};
    boost::shared_ptr<ILayer2dImage> warningImage_;
};

} // namespace vemo::kairon::pilot_deck
