// The controller connected to the simulated robot that users try the program
// with: every item of its polling table is answered, so none is switched off,
// and the tabs that hang on the optional ones show from the first connection.
#include "controller/kdk_controller_impl.h"

#include "controller/update_info_item.h"
#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "support/simulated_robot/simulated_robot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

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

// The robot process stopped and then let go on: its connection stays all along.
TEST(KdkControllerImplWithSimulatedRobot, a_robot_that_stops_answering_its_polls_is_said_so_once_and_again_once_it_answers)
{
    pilotdeck::test::SimulatedRobot robot(0, "SIM-SILENT");
    ControllerOptions options;
    options.connectDeadline = std::chrono::milliseconds(5000);
    const auto controller = Controller::create(options);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<bool> said;
    QObject::connect(
        controller->getAnsweringAgent(), &pilot_deck::RobotAnsweringAgent::signalRobotAnsweringChanged,
        controller->getAnsweringAgent(),
        [&](bool answering) {
            std::lock_guard<std::mutex> lock(mutex);
            said.push_back(answering);
            changed.notify_all();
        },
        Qt::DirectConnection);
    const auto saidCount = [&](std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return said.size() >= count; });
    };
    const auto connected = controller->asyncConnect("127.0.0.1", robot.port());
    ASSERT_EQ(connected.wait_for(boost::chrono::seconds(20)), boost::future_status::ready);
    ASSERT_EQ(connected.get().code, 0) << connected.get().message;
    controller->setPollIntervals();

    robot.stopAnswering();
    ASSERT_TRUE(saidCount(1));
    EXPECT_TRUE(controller->isConnected()) << "not answering is not lost";
    robot.resumeAnswering();
    ASSERT_TRUE(saidCount(2));
    controller->disconnect();
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_THAT(said, testing::ElementsAre(false, true));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
