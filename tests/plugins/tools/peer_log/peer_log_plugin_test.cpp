// The peer-log plug-in's subscription, history and viewer docking, fed by the
// real diagnosis proxy over the fake robot.
#include "peer_log_fixture.h"

#include "support/app/fake_controller.h"
#include "support/app/stub_robot.h"
#include "tools/peer_log/peer_log_cmd.h"

#include <QCoreApplication>
#include <QLabel>

#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Rows = std::vector<std::string>;

class PeerLogPluginTest : public PeerLogFixture {
protected:
    boost::shared_ptr<log_view::PeerLogCmd> command() const
    {
        for (const auto& service : context->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<log_view::PeerLogCmd>(service)) return found;
        }
        return nullptr;
    }
};

TEST_F(PeerLogPluginTest, subscribes_on_connect_and_a_frame_moves_the_records_into_history_and_viewer)
{
    initializeAndConnect();
    EXPECT_EQ(argsOf(0),
              R"({"options":{"qos":"at_most_once","timeoutInSeconds":30},"topic":"onlineslam/log_message"})");
    EXPECT_EQ(plugin->subscription().topic, topic);
    queueReply(7, messages({{"a.b", 1, "started"}, {"a.c", 3, "lost [x]"}}));
    ASSERT_TRUE(poll(proxy()));
    EXPECT_EQ(argsOf(1), R"({"readMultipleMessages":true,"subscriptionId":7,"timeoutInMs":0})");
    EXPECT_TRUE(plugin->history().empty());  // nothing before the frame
    frame();
    ASSERT_EQ(plugin->history().size(), 2u);
    EXPECT_EQ(plugin->history()[1].logMessage, "lost [x]");
    // A viewer opened later starts with the history; the next frame appends.
    auto& viewer = openViewer();
    queueReply(7, messages({{"a.b", 2, "third"}}));
    ASSERT_TRUE(poll(proxy()));
    frame();
    EXPECT_EQ(rowsOf(*viewer.localTable()), (Rows{"a.b|INFO|started", "a.c|ERROR|lost [x]", "a.b|WARN|third"}));
    EXPECT_EQ(main->journalOf("addDockWidget"), (std::vector<std::string>{"addDockWidget Peer Log area 2 min 125x75"}));
}

TEST_F(PeerLogPluginTest, a_disconnect_unsubscribes_and_empties_the_history_but_not_the_table)
{
    initializeAndConnect();
    auto& viewer = openViewer();
    queueReply(7, messages({{"a", 1, "one"}}));
    ASSERT_TRUE(poll(proxy()));
    frame();
    queueReply(7, messages({{"a", 1, "pending"}}));
    ASSERT_TRUE(poll(proxy()));
    robots->robotDisconnectedEvent().fire(robots->connectRobot());
    frame();
    EXPECT_TRUE(plugin->history().empty());
    EXPECT_EQ(plugin->subscription().subscriberId, 0u);
    EXPECT_EQ(rowsOf(*viewer.localTable()), (Rows{"a|INFO|one"}));
    // The controller's proxy no longer calls into the plug-in.
    queueReply(7, messages({{"a", 1, "late"}}));
    ASSERT_TRUE(poll(proxy()));
    frame();
    EXPECT_TRUE(plugin->history().empty());
}

TEST_F(PeerLogPluginTest, finalize_unsubscribes_a_still_connected_robot_and_removes_the_command)
{
    initializeAndConnect();
    ASSERT_TRUE(command());
    plugin->finalize();
    EXPECT_FALSE(command());
    EXPECT_EQ(plugin->subscription().subscriberId, 0u);
    // A read after finalize reaches no subscriber of the plug-in.
    queueReply(7, messages({{"a", 1, "late"}}));
    ASSERT_TRUE(poll(proxy()));
    frame();
    EXPECT_TRUE(plugin->history().empty());
}

TEST_F(PeerLogPluginTest, the_command_needs_a_controller_and_a_workspace_and_then_toggles_one_viewer)
{
    ASSERT_TRUE(plugin->initialize(pluginHost));
    const auto cmd = command();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->getText(""), "Peer\nLog");
    EXPECT_EQ(cmd->getMenuOrder(), 15);
    EXPECT_FALSE(cmd->isEnabled());
    robots->robotConnectedEvent().fire(connectRobot());
    EXPECT_TRUE(cmd->isEnabled());
    EXPECT_EQ(cmd->execute(nullptr), 1);
    EXPECT_EQ(plugin->viewer(), nullptr);
    addWorkspace();
    EXPECT_EQ(cmd->execute(nullptr), 0);
    auto* first = plugin->viewer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cmd->execute(nullptr), 0);
    EXPECT_EQ(plugin->viewer(), first);
    ASSERT_TRUE(main->dockVisible(first));
    EXPECT_FALSE(*main->dockVisible(first));
    // The viewer's own close deletes it later; the next execute builds a new one.
    first->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(plugin->viewer(), nullptr);
    EXPECT_EQ(cmd->execute(nullptr), 0);
    EXPECT_NE(plugin->viewer(), nullptr);
}

TEST_F(PeerLogPluginTest, the_2049th_record_drops_the_first_from_history_and_pending_counts_its_drops)
{
    initializeAndConnect();
    std::vector<LogRow> rows;
    for (int i = 1; i <= 2049; ++i) rows.push_back({"s", 1, std::to_string(i)});
    queueReply(7, messages(rows));
    ASSERT_TRUE(poll(proxy()));
    queueReply(7, messages({{"s", 1, "2050"}}));
    ASSERT_TRUE(poll(proxy()));
    EXPECT_EQ(plugin->droppedPending(), 2u);
    frame();
    EXPECT_EQ(plugin->droppedPending(), 0u);
    ASSERT_EQ(plugin->history().size(), 2048u);
    EXPECT_EQ(plugin->history().front().logMessage, "3");
    EXPECT_EQ(plugin->history().back().logMessage, "2050");
}

// Each read at the plug-in's own pace, one poll of the topic; the note after each frame.
TEST_F(PeerLogPluginTest, the_viewer_says_it_is_behind_while_reads_come_back_full_and_not_once_one_comes_back_short)
{
    struct Case {
        const char* name;
        int lines;                // queued at once on the robot
        std::vector<bool> shown;  // after each read and frame
    };
    const Case cases[] = {
        {"flood of 162", 162, {false, true, true, false, false}},
        // The last full read leaves nothing: the empty read after it says so.
        {"flood of 150", 150, {false, true, true, false}},
        {"one full read is a burst", 50, {false, false}},
        {"quiet robot", 1, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& shown = viewer();
        queueFlood(c.lines);
        std::vector<bool> seen;
        for (std::size_t read = 0; read < c.shown.size(); ++read) {
            ASSERT_TRUE(poll(proxy()));
            frame();
            seen.push_back(!shown.behindRobotNote()->isHidden());
            EXPECT_EQ(plugin->behindRobot(), seen.back());
        }
        EXPECT_EQ(seen, c.shown);
        EXPECT_EQ(shown.localTable()->rowCount(), c.lines) << "every queued line reaches the table";
        // The pace stays: one plain read per poll, asking as before.
        EXPECT_EQ(service.commands().back().command, "subscription/read");
        EXPECT_EQ(pilotdeck::test::compactJson(service.commands().back().args),
                  R"({"readMultipleMessages":true,"subscriptionId":7,"timeoutInMs":0})");
        plugin->clearRecords();
        shown.onBtnClearLogClicked();
    }
}

TEST_F(PeerLogPluginTest, a_disconnect_forgets_the_flood_that_was_being_read_and_its_note_goes_at_once)
{
    auto& shown = viewer();
    queueFlood(500);
    for (int read = 0; read < 3; ++read) {
        ASSERT_TRUE(poll(proxy()));
        frame();
    }
    ASSERT_TRUE(plugin->behindRobot());
    ASSERT_FALSE(shown.behindRobotNote()->isHidden());
    robots->robotDisconnectedEvent().fire(robots->connectRobot());
    // No frame comes while no robot is connected: the note goes with the robot.
    EXPECT_TRUE(shown.behindRobotNote()->isHidden());
    frame();
    EXPECT_FALSE(plugin->behindRobot());
    EXPECT_TRUE(shown.behindRobotNote()->isHidden());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
