// The POI commands over a real controller and socket to the fake robot, with
// the production wait: what the robot accepts is stored, and a robot that
// answers "unsupported_command" makes the POIs local until it disconnects; one
// that closes the connection under a wait is said once, as an unfinished action.
#include "poi/plugin/poi_plugin.h"

#include "plugins/poi/poi_plugin_fixture.h"
#include "support/app/socket_robot.h"
#include "support/fake_robot.h"

#include <QCoreApplication>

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
        host_.robots->setSelectedRobot(robot_.robot());
        connectedOk_ = robot_.connect();
        plugin_->setPluginDirectory(poiPluginFolder);
        EXPECT_TRUE(plugin_->initialize(pluginHost_));
    }
    ~PoiRobotSocketTest() override
    {
        plugin_->finalize();
        host_.robots->setSelectedRobot(nullptr);
    }
    // The POI commands the robot received, by command word.
    std::vector<std::string> poiCommands() const
    {
        std::vector<std::string> words;
        for (const Json::Value& request : robot_.fake().requests()) {
            const std::string word = request["command"].asString();
            if (word.find("poi") != std::string::npos && word != "getpois") words.push_back(word);
        }
        return words;
    }

    SocketRobot robot_;
    bool connectedOk_ = false;
    boost::shared_ptr<PoiPlugin> plugin_ = boost::make_shared<PoiPlugin>();
};

TEST_F(PoiRobotSocketTest, accepted_commands_are_stored_and_an_unsupported_one_makes_the_pois_local)
{
    ASSERT_TRUE(connectedOk_);
    robot_.fake().on("addpoi", FakeRobot::reply(true));
    robot_.fake().on("erasepoi", FakeRobot::unsupported());

    QString error;
    ASSERT_TRUE(plugin_->addPoi(&error, poiEntry("p1", 1, 2, "Desk"))) << error.toStdString();
    EXPECT_EQ(robot_.data().pois.count("p1"), 1u);
    EXPECT_TRUE(plugin_->robotKeepsPois());

    host_.workspace->pushWorkmode(boost::make_shared<RecordingWorkmode>("pilotdeck.plugin.poi.workmode_select_poi"));
    plugin_->selectPois({"p1"}, false);
    EXPECT_TRUE(plugin_->eraseSelectedPois());
    EXPECT_TRUE(robot_.data().pois.empty());
    EXPECT_FALSE(plugin_->robotKeepsPois());
    EXPECT_EQ(prompts_->boxes().size(), 1u);

    ASSERT_TRUE(plugin_->addPoi(&error, poiEntry("p2")));
    EXPECT_EQ(robot_.data().pois.count("p2"), 1u);
    EXPECT_THAT(poiCommands(), ElementsAre("addpoi", "erasepoi"));
}

TEST_F(PoiRobotSocketTest, a_robot_lost_during_the_wait_ends_it_and_keeps_the_local_pois)
{
    ASSERT_TRUE(connectedOk_);
    robot_.data().pois["p1"] = poiEntry("p1");
    robot_.fake().on("clearpois", [](const Json::Value&, pilotdeck::test::FakeRobotPeer& peer) { peer.close(); });

    EXPECT_FALSE(plugin_->clearPois());
    EXPECT_EQ(robot_.data().pois.count("p1"), 1u);
    EXPECT_TRUE(plugin_->robotKeepsPois());
    EXPECT_THAT(logLines(), ElementsAre("command clear POIs failed with connection fail"));
    // Said once, from the event loop, as an unfinished action.
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts_->boxes().size(), 1u);
    EXPECT_EQ(prompts_->boxes().front().text.toStdString(),
              "The connection to robot SN-0042 was lost during \"Clear POIs\": it may not have finished.");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
