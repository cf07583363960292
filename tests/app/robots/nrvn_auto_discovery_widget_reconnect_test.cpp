// The robot list while the robot manager reconnects a lost robot: a real
// controller over a socket to the fake robot, which then stops (connects are
// refused) or falls silent (connects hang), and the user disconnects.
#include "robots/nrvn_auto_discovery_widget.h"

#include "app/robots/robot_manager_fixture.h"
#include "robots/nrvn_device_entry_view.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// How the robot is away while the manager retries.
enum class Away { stopped, silent };

struct AwayCase {
    const char* name;
    Away away;
    // Long: the click lands in the wait before an attempt; short: during one.
    std::chrono::milliseconds pause;
};

class NrvnAutoDiscoveryWidgetReconnectTest : public RobotManagerFixture {
protected:
    NrvnAutoDiscoveryWidgetReconnectTest() { pilotdeck::test::answerConnectRequests(*robot, "3.1.0-rtm", "SN-0042"); }

    void makeList(std::chrono::milliseconds pause)
    {
        RobotManagerOptions options = quickOptions();
        options.createController = {};
        options.reconnectPause = pause;
        makeManager(std::move(options));
        robotInfo->addRobotAddress("127.0.0.1", robot->port());
        AutoDiscoveryOptions listOptions;
        listOptions.context = context;
        listOptions.dnsSd = FakeDnsSdClient::create();
        list = std::make_unique<NrvnAutoDiscoveryWidget>(&window, &window, listOptions);
    }

    NrvnDeviceEntryView* card() const { return list->entryOf(list->historyCategory()->child(0)); }

    std::string cardState() const { return card()->findChild<QLabel*>("DeviceState")->text().toStdString(); }

    // Selects the remembered robot's row and presses its card's button.
    void pressCard()
    {
        list->setCurrentItem(list->historyCategory()->child(0));
        card()->onButtonClicked();
    }

    // Connected through the card, then the robot goes away and the manager retries.
    void loseTheConnectedRobot(Away away)
    {
        pressCard();
        ASSERT_TRUE(waitFor("connectedEvent SN-0042", std::chrono::seconds(10)));
        ASSERT_EQ(cardState(), "Connected");
        if (away == Away::stopped) {
            robot.reset();
        } else {
            robot->on("getkdkversion", pilotdeck::test::FakeRobot::never());
            robot->closeAll();
        }
        ASSERT_TRUE(waitFor("showReconnectingStatus 1", std::chrono::seconds(10)));
        if (away == Away::silent)
            ASSERT_TRUE(robot->waitForConnections(2));
    }

    std::unique_ptr<pilotdeck::test::FakeRobot> robot = std::make_unique<pilotdeck::test::FakeRobot>();
    QWidget window;
    std::unique_ptr<NrvnAutoDiscoveryWidget> list;
};

TEST_F(NrvnAutoDiscoveryWidgetReconnectTest, DisconnectingWhileReconnectingEndsTheReconnectWithoutAConnectFailure)
{
    const AwayCase cases[] = {
        {"robot stopped, click while waiting to retry", Away::stopped, std::chrono::minutes(1)},
        {"robot silent, click during an attempt", Away::silent, std::chrono::milliseconds(10)},
    };
    for (const AwayCase& away : cases) {
        SCOPED_TRACE(away.name);
        ASSERT_TRUE(setReconnectLimit("1000"));
        makeList(away.pause);
        const int port = robot->port();
        ScriptedPromptRunner::Scope prompts;
        ASSERT_NO_FATAL_FAILURE(loseTheConnectedRobot(away.away));
        // The list keeps the robot while the manager retries.
        EXPECT_EQ(cardState(), "Connected");
        EXPECT_EQ(list->currentEntry(), card());

        journal.clear();
        pressCard();
        ASSERT_TRUE(waitFor("stateDisconnected SN-0042")) << testing::PrintToString(journal);
        // The cancelled run's end was queued before the disconnect returned.
        QCoreApplication::processEvents();
        EXPECT_THAT(prompts->journal(), IsEmpty());
        EXPECT_EQ(cardState(), "Disconnected");
        EXPECT_EQ(list->currentEntry(), nullptr);
        EXPECT_TRUE(window.isEnabled());
        EXPECT_THAT(journal, ElementsAre("stateDisconnected SN-0042", "onRobotDisconnected"));

        list.reset();
        robotInfo->removeRobot("127.0.0.1", port);
        context->removeService(manager);
        manager.reset();
        robot = std::make_unique<pilotdeck::test::FakeRobot>();
        pilotdeck::test::answerConnectRequests(*robot, "3.1.0-rtm", "SN-0042");
        journal.clear();
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
