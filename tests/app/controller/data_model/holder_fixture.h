// A live holder with its own service registry, and robots over real unconnected
// controllers whose signal agents the tests emit on directly.
#pragma once

#include "context/application_context.h"
#include "context/base_service.h"
#include "host_api/controller/controller.h"
#include "controller/data_model/nrvn_robot_client_data_model_holder.h"
#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "features/location_provider/bitmap_map.h"
#include "layers/layer_manager_service.h"
#include "layers/robot_layer.h"
#include "host_api/robots/robot.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

// The robot layer keeping the last shape and colour the holder pushed.
class RecordingRobotLayer : public RobotLayer {
public:
    struct Shape {
        float size = 0;
        boost::optional<Extents> footprint;
        boost::optional<std::vector<Extents>> frontAreas;
    };
    void setRobotGeometry(float size, const boost::optional<Extents>& footprint,
                          const boost::optional<std::vector<Extents>>& frontAreas) override
    {
        shape = Shape{size, footprint, frontAreas};
    }
    void setRobotColor(uint32_t argb) override { color = argb; }

    Shape shape;
    uint32_t color = 0;
};

// A grid piece of width x height cells of one value, its corner at (x, y).
inline features::location_provider::Map piece(float x, float y, int32_t width, int32_t height, uint8_t value,
                                              float resolution = 0.05f)
{
    features::location_provider::BitmapMap map;
    map.setMapData(core::Vector2f(x, y), Eigen::Vector2i(width, height), resolution,
                   std::vector<uint8_t>(static_cast<size_t>(width * height), value), 0);
    return map;
}

class HolderTest : public ::testing::Test {
protected:
    using Controller = robot_platforms::kairon::ctrl::Controller;

    // A robot over a new controller, registered with the holder's model.
    boost::shared_ptr<Robot> newRobot()
    {
        auto controller = Controller::create();
        auto robot = boost::make_shared<Robot>("robot-" + std::to_string(robots_.size()), "robot",
                                               NrvnRobotTcpConnectSession{});
        robot->setRobotControllerAndData(controller, &holder_.model(), &holder_);
        robots_.push_back(robot);
        return robot;
    }
    static NrvnRobotControllerSignalAgent& emitterOf(const boost::shared_ptr<Robot>& robot)
    {
        return *robot->getController()->getSignalAgent();
    }
    // One frame: pending values in, and the flags they set returned with the model.
    RobotMapData& frame()
    {
        holder_.clearChangeFlags();
        holder_.applyPendingUpdates();
        return holder_.model().data();
    }

    // The real layer manager in the holder's registry, holding the layer when one is given.
    void installLayerManager(const boost::shared_ptr<ILayer>& layer)
    {
        auto manager = LayerManagerService::create();
        if (layer) manager->addLayer(layer);
        context_->addService(manager);
    }

    boost::shared_ptr<context::ApplicationContext> context_ = boost::make_shared<context::ApplicationContext>();
    NrvnRobotClientDataModelHolder holder_{context_};
    std::vector<boost::shared_ptr<Robot>> robots_;
};

} // namespace vemo::kairon::pilot_deck::test
