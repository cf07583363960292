// The controller connected to the simulated robot that users try the program
// with: every item of its polling table is answered, so none is switched off,
// and the tabs that hang on the optional ones show from the first connection.
#include "controller/kdk_controller_impl.h"

#include "controller/update_info_item.h"
#include "support/simulated_robot/simulated_robot.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

TEST(KdkControllerImplWithSimulatedRobot, every_polled_item_is_answered_and_none_is_switched_off)
{
    pilotdeck::test::SimulatedRobot robot(0, "SIM-CONTROLLER");
    ControllerOptions options;
    options.connectDeadline = std::chrono::milliseconds(5000);
    const auto controller = std::dynamic_pointer_cast<KdkControllerImpl>(Controller::create(options));
    const auto connected = controller->asyncConnect("127.0.0.1", robot.port());
    ASSERT_EQ(connected.wait_for(boost::chrono::seconds(20)), boost::future_status::ready);
    ASSERT_EQ(connected.get().code, 0) << connected.get().message;

    for (int32_t item = 0; item < updateInfoItemCount; ++item) {
        EXPECT_TRUE(controller->requestUpdateInfo(item, true)) << "item " << item << " answered in time";
        EXPECT_TRUE(controller->isUpdateInfoSupported(item)) << "item " << item;
    }
    // The area tabs, the virtual-track and patrol tabs, and the SLAM tab's loop closure.
    EXPECT_TRUE(controller->isRectangleAreaMapSupported());
    EXPECT_TRUE(controller->isVirtualTrackSupported());
    EXPECT_TRUE(controller->isLoopClosureSupported());
    Json::Value features;
    controller->getCachedRobotFeaturesInfo(features);
    EXPECT_TRUE(features.isObject());
    Json::Value config;
    controller->getCachedRobotConfig(config);
    EXPECT_TRUE(config.isMember("base"));
    controller->disconnect();
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
