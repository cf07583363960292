// A track move over a real controller and socket to the fake robot: a robot
// that freezes under the move and then goes is said once, as an unfinished
// action naming the move and the robot, and the dragged copies go back to
// where the robot holds the tracks.
#include "virtual_track_fixture.h"

#include "host_api/commands/unfinished_actions.h"
#include "support/app/socket_robot.h"
#include "tools/virtualtrack/track_commands.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <thread>


namespace vemo::kairon::pilot_deck::test {
namespace {

const std::vector<core::Line> tracks{{1, 2, 3, 2, 11}, {1, 3, 3, 3, 12}};

class TrackMoveSocketTest : public VirtualTrackFixture {
protected:
    TrackMoveSocketTest()
    {
        host.robots->setSelectedRobot(socket.robot());
        connected = socket.connect();
        // Frozen: it answers nothing more.
        socket.fake().onOther(pilotdeck::test::FakeRobot::never());
        // The selection as the move workmode leaves it after the drag.
        for (core::Line track : tracks) {
            track.startX += 1;
            track.endX += 1;
            moved.push_back(track);
            host.workspace->addSelection(track, 2, VirtualTrackPlugin::selectedArgb, false);
        }
    }
    ~TrackMoveSocketTest() override { host.robots->setSelectedRobot(nullptr); }

    // The robot goes at the second round of the wait.
    void goAtSecondRound()
    {
        wait->onRound([this](int round) {
            if (round > 2) {
                // The rounds after give the client up to 2 s in all to see the loss.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return;
            }
            if (round != 2) return;
            socket.fake().setHangUpOnAccept(true);
            socket.fake().closeAll();
        });
    }

    SocketRobot socket;
    bool connected = false;
    std::vector<core::Line> moved;
};

TEST_F(TrackMoveSocketTest, a_robot_that_freezes_under_a_move_and_goes_is_said_once_and_its_moved_copy_goes)
{
    ASSERT_TRUE(connected);
    goAtSecondRound();
    const auto move = boost::dynamic_pointer_cast<MoveTrackCmd>(command("movetrack"));
    ASSERT_NE(move, nullptr);
    move->onTracksMoved(moved, tracks);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, 5000));
    EXPECT_EQ(prompts->boxes().front().title, "Move Track");
    EXPECT_EQ(prompts->boxes().front().text,
              "The connection to robot SN-0042 was lost during \"Move Track\": it may not have finished.");
    // The robot manager's report of the loss comes after: nothing more is said.
    UnfinishedActions::instance().robotLost("SN-0042");
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts->boxes().size(), 1u);

    const std::vector<core::Line> shown = host.workspace->selectionOfKind(2);
    ASSERT_EQ(shown.size(), tracks.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].id, tracks[i].id);
        EXPECT_FLOAT_EQ(shown[i].startX, tracks[i].startX) << "the dragged copy is no longer drawn";
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
