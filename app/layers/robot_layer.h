// The layer that draws the watched robot. The data model's holder gives it the
// robot's geometry and colour whenever the robot configuration changes; its
// robot objects take them from here. GUI thread.
#pragma once

#include "layers/i_layer.h"

#include "core/pose.h"

#include <boost/optional.hpp>
#include <QRect>

#include <cstdint>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {

class RobotLayer : public ILayer {
public:
    using Extents = std::pair<float, float>;
    static constexpr const char* layerId = "kairon.pilot_deck.layer.robot";

    struct Geometry {
        float size = 0;  // diameter, metres
        boost::optional<Extents> footprint;
        boost::optional<std::vector<Extents>> collisionMonitorShapes;
    };

    std::string getId() const override { return layerId; }
    // The layer makes no robot objects yet.
    LayerObjects objects(ViewKey) override { return {}; }
    // The stored poses of the robot objects held for the view, in held order.
    virtual std::vector<core::Pose> robotPoses(ViewKey) const { return {}; }

    virtual void setRobotGeometry(float size, const boost::optional<Extents>& footprint,
                                  const boost::optional<std::vector<Extents>>& shapes);
    // ARGB.
    virtual void setRobotColor(uint32_t argb);

    const Geometry& getRobotGeometry() const { return geometry_; }
    uint32_t getRobotColor() const { return color_; }
    // The warning icon over the robot (widget pixels) and whether it is drawn;
    // a left click inside a shown icon opens the health form.
    bool warningShown() const { return warningShown_; }
    QRect iconRect() const { return iconRect_; }

private:
    Geometry geometry_;
    uint32_t color_ = 0;
    bool warningShown_ = false;
    QRect iconRect_;
};

} // namespace vemo::kairon::pilot_deck
