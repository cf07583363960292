/*
 * Connects a controller to a fake robot over the loopback address and checks that watching it
 * fills the model at once. The fake's replies land in the controller's cache during the connect,
 * addWatchRobot copies them into the model, and the configuration goes on to the robot layer. So
 * the connect must be finished and the layer installed before watching starts.
 */
#include "app/controller/data_model/holder_fixture.h"

#include "support/connect_replies.h"
#include "support/fake_robot.h"

#include <chrono>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeRobot;
using std::chrono::milliseconds;

// A robot that answers what connecting asks: configuration, features, pose,
// version and device information.
void answerConnect(FakeRobot& robot)
{
    Json::Value pose;
    pose["x"] = 2.5;
    pose["yaw"] = 0.5;
    pilotdeck::test::answerConnectRequests(robot, "2.8.0-rtm", "SN-34");
    // The configuration is sent as a string holding JSON text, not as a JSON object. The two
    // configurations have different sizes, 0.42 and 0.5, so mixing them up would show.
    robot.on("getrobotconfig", FakeRobot::reply(Json::Value(R"({"base":{"robot_size":0.42}})")));
    robot.on("getbinaryconfig", FakeRobot::reply(Json::Value(R"({"base":{"robot_size":0.5}})")));
    robot.on("getrobotfeaturesinfo", FakeRobot::reply(Json::Value(R"({"a":{"supported":true}})")));
    robot.on("getpose", FakeRobot::reply(pose));
}

TEST_F(HolderTest, watching_a_connected_robot_seeds_the_model_from_the_controller_cache)
{
    FakeRobot fake;
    answerConnect(fake);
    robot_platforms::kairon::ctrl::ControllerOptions options;
    // Both limits are well below the ten seconds the test waits, so a failed connect ends with a
    // code and a message instead of a timeout here.
    options.connectDeadline = milliseconds(2000);
    options.deviceInfoWait = milliseconds(1000);
    auto controller = Controller::create(options);
    const auto connected = controller->asyncConnect("127.0.0.1", fake.port());
    ASSERT_EQ(connected.wait_for(boost::chrono::seconds(10)), boost::future_status::ready);
    ASSERT_EQ(connected.get().code, 0) << connected.get().message;
    auto robot = boost::make_shared<Robot>("seeded", "seeded", NrvnRobotTcpConnectSession{});
    robot->setRobotControllerAndData(controller, &holder_.model(), &holder_);
    robots_.push_back(robot);
    auto layer = boost::make_shared<RecordingRobotLayer>();
    installLayerManager(layer);
    // Must be false beforehand, so that the pending sync seen after watching can be put down to
    // addWatchRobot.
    ASSERT_FALSE(controller->isFullMapSyncPending());

    holder_.addWatchRobot(robot);

    const NrvnRobotClientDataModel& model = holder_.model();
    EXPECT_EQ(model.getPose().x, 2.5);
    EXPECT_EQ(model.getPose().yaw, 0.5);
    EXPECT_TRUE(model.isPoseChanged());
    EXPECT_EQ(model.getRobotConfig()["base"]["robot_size"].asDouble(), 0.42);
    EXPECT_EQ(model.getBinaryConfig()["base"]["robot_size"].asDouble(), 0.5);
    EXPECT_TRUE(model.isFeatureSupported("a"));
    EXPECT_EQ(model.getDeviceInfo().robotId, "SN-34");
    EXPECT_EQ(model.getDeviceInfo().kdkMinorVersion, 8);
    // Compared with the controller and not with a fixed number, because the fake sets no explicit
    // value for these.
    EXPECT_EQ(model.getHealthStatus(), controller->getHealthStatus());
    EXPECT_EQ(model.getCtrlFlags(), controller->getCtrlFlags());
    EXPECT_TRUE(controller->isFullMapSyncPending());
    // The seeded configuration reached the robot layer.
    EXPECT_FLOAT_EQ(layer->shape.size, 0.42f);
    EXPECT_EQ(layer->color, 0x660000FFu);
    controller->disconnect();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
