// The POI commands over a real controller and socket to the fake robot, with
// the production wait: what the robot accepts is stored, and a robot that
// answers "unsupported_command" makes the POIs local until it disconnects.
#include "poi/plugin/poi_plugin.h"

#include "host_api/controller/controller.h"
#include "plugins/poi/poi_plugin_fixture.h"
#include "host_api/robots/robot.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeRobot;
using ::testing::ElementsAre;

class PoiRobotSocketTest : public PoiHostFixture {
protected:
    PoiRobotSocketTest()
    {
        pilotdeck::test::answerConnectRequests(fakeRobot_);
        robot_ = boost::make_shared<Robot>("SN-0042", "Robot SN-0042",
                                           NrvnRobotTcpConnectSession{"robot", "127.0.0.1", fakeRobot_.port()});
        robot_->setRobotControllerAndData(controller_, &data_);
        host_.robots->setSelectedRobot(robot_);
        const auto connected = controller_->asyncConnect("127.0.0.1", fakeRobot_.port());
        connectedOk_ = connected.wait_for(boost::chrono::seconds(10)) == boost::future_status::ready &&
                       connected.get().code == 0;
        plugin_->setPluginDirectory(poiPluginFolder);
        EXPECT_TRUE(plugin_->initialize(pluginHost_));
    }
    ~PoiRobotSocketTest() override
    {
        plugin_->finalize();
        host_.robots->setSelectedRobot(nullptr);
        controller_->disconnect();
        robot_->detachController();
    }
    // The POI commands the robot received, by command word.
    std::vector<std::string> poiCommands() const
    {
        std::vector<std::string> words;
        for (const Json::Value& request : fakeRobot_.requests()) {
            const std::string word = request["command"].asString();
            if (word.find("poi") != std::string::npos && word != "getpois") words.push_back(word);
        }
        return words;
    }

    FakeRobot fakeRobot_;
    FakeRobotData data_;
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> controller_ =
        robot_platforms::kairon::ctrl::Controller::create();
    boost::shared_ptr<Robot> robot_;
    bool connectedOk_ = false;
    boost::shared_ptr<PoiPlugin> plugin_ = boost::make_shared<PoiPlugin>();
};

TEST_F(PoiRobotSocketTest, accepted_commands_are_stored_and_an_unsupported_one_makes_the_pois_local)
{
    ASSERT_TRUE(connectedOk_);
    fakeRobot_.on("addpoi", FakeRobot::reply(true));
    fakeRobot_.on("erasepoi", FakeRobot::unsupported());

    QString error;
    ASSERT_TRUE(plugin_->addPoi(&error, poiEntry("p1", 1, 2, "Desk"))) << error.toStdString();
    EXPECT_EQ(data_.pois.count("p1"), 1u);
    EXPECT_TRUE(plugin_->robotKeepsPois());

    host_.workspace->pushWorkmode(boost::make_shared<RecordingWorkmode>("pilotdeck.plugin.poi.workmode_select_poi"));
    plugin_->selectPois({"p1"}, false);
    EXPECT_TRUE(plugin_->eraseSelectedPois());
    EXPECT_TRUE(data_.pois.empty());
    EXPECT_FALSE(plugin_->robotKeepsPois());
    EXPECT_EQ(prompts_->boxes().size(), 1u);

    ASSERT_TRUE(plugin_->addPoi(&error, poiEntry("p2")));
    EXPECT_EQ(data_.pois.count("p2"), 1u);
    EXPECT_THAT(poiCommands(), ElementsAre("addpoi", "erasepoi"));
}

TEST_F(PoiRobotSocketTest, a_robot_lost_during_the_wait_ends_it_and_keeps_the_local_pois)
{
    ASSERT_TRUE(connectedOk_);
    data_.pois["p1"] = poiEntry("p1");
    fakeRobot_.on("clearpois", [](const Json::Value&, pilotdeck::test::FakeRobotPeer& peer) { peer.close(); });

    EXPECT_FALSE(plugin_->clearPois());
    EXPECT_EQ(data_.pois.count("p1"), 1u);
    EXPECT_TRUE(plugin_->robotKeepsPois());
    EXPECT_THAT(logLines(), ElementsAre("command clear POIs failed with connection fail"));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
