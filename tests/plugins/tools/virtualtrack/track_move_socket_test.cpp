// Track requests over a real controller and socket to the fake robot: a
// robot that freezes under a move and then goes is said once, as an
// unfinished action naming the move and the robot, and the dragged copies go
// back to where the robot holds the tracks; a move the robot takes after its
// deadline then shows the tracks where the robot has them. Every other track
// request returns at once, the GUI thread serving its timers meanwhile, and
// on a robot that stops answering (or refuses) is said after the deadline,
// titled by its command and naming the robot. A move on a frozen robot whose
// link is dropped while its box is up is said once; one answered after its
// deadline, failed or ended by the controller's own request time-out while
// the robot's next list shows it, leaves selected only what the robot holds,
// and the next move sends that.
#include "virtual_track_fixture.h"

#include "host_api/commands/request_follower.h"
#include "host_api/commands/unfinished_actions.h"
#include "support/app/box_picture.h"
#include "support/app/dropped_reply_watch.h"
#include "support/app/gui_thread_hold.h"
#include "support/app/sent_moves.h"
#include "support/app/late_move_rows.h"
#include "support/app/socket_robot.h"
#include "tools/virtualtrack/track_commands.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;
using pilotdeck::test::FakeRobot;

const std::vector<core::Line> tracks{{1, 2, 3, 2, 11}, {1, 3, 3, 3, 12}};
// Longer than a command may hold the GUI thread, so a command that waited for it shows.
constexpr std::chrono::milliseconds deadline{200};
// The watch looks at the answer once a period; the rest is for a loaded machine.
constexpr std::chrono::milliseconds boxWait = deadline + detail::followPeriod + 5s;

class TrackMoveSocketTest : public VirtualTrackFixture {
protected:
    TrackMoveSocketTest()
    {
        host.robots->setSelectedRobot(socket.robot());
        connected = socket.connect();
        // Frozen: it answers nothing more.
        socket.fake().onOther(FakeRobot::never());
        plugin->setAnswerWait(deadline);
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

TEST_F(TrackMoveSocketTest, a_move_the_robot_takes_after_its_deadline_leaves_no_old_track_selected)
{
    ASSERT_TRUE(connected);
    // Past the instant wait's last round.
    socket.fake().on("movelines", FakeRobot::replyAfter(deadline, true));
    const auto move = boost::dynamic_pointer_cast<MoveTrackCmd>(command("movetrack"));
    ASSERT_NE(move, nullptr);
    move->onTracksMoved(moved, tracks);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes().front().text.toStdString(),
              "The robot did not answer in time. The change may still take effect.\nTracks: 11, 12\nRobot: SN-0042");

    const auto shownAt = [this](float startX) {
        const std::vector<core::Line> shown = host.workspace->selectionOfKind(2);
        return shown.size() == tracks.size() &&
               std::all_of(shown.begin(), shown.end(), [startX](const core::Line& line) { return line.startX == startX; });
    };
    EXPECT_TRUE(shownAt(tracks.front().startX)) << "where the robot held them at the deadline";
    // The reply's delay and the watch's period, and a loaded machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAt(moved.front().startX); }, int(boxWait.count())))
        << "the old tracks stay selected where the robot no longer has them";
    EXPECT_EQ(prompts->boxes().size(), 1u);
}

TEST_F(TrackMoveSocketTest, every_other_track_request_returns_at_once_and_is_said_after_its_answer_or_deadline)
{
    ASSERT_TRUE(connected);
    // The obstacle check reads the robot's explore map: free.
    std::vector<int8_t> cells(200 * 200, 0);
    socket.data().exploreMap.mergeCells(0, 0, 0.05f, 200, 200, cells.data());
    socket.data().tracks = tracks;
    data().tracks = tracks;
    const std::string timeOut = "The robot did not answer in time. The change may still take effect.";
    const std::string robotLine = "\nRobot: SN-0042";
    struct Row {
        const char* name;
        // Answered with no; every other word goes unanswered.
        const char* refused;
        std::function<void()> act;
        std::string said;
    } const rows[] = {
        {"line", nullptr,
         [this] {
             boost::dynamic_pointer_cast<DrawLineTrackCmd>(command("drawlinetrack"))->onLineCreated({1, 5, 3, 5, 0});
         },
         "Draw Line Track: " + timeOut + robotLine},
        {"curve", nullptr,
         [this] {
             boost::dynamic_pointer_cast<DrawCurveTrackCmd>(command("drawcurvetrack"))
                 ->onCurveCreated({{1, 6, 2, 6, 0}, {2, 6, 3, 6.5f, 0}});
         },
         "Draw Curve Track: " + timeOut + robotLine},
        {"refused line", "addline",
         [this] {
             boost::dynamic_pointer_cast<DrawLineTrackCmd>(command("drawlinetrack"))->onLineCreated({1, 5, 3, 5, 0});
         },
         "Draw Line Track: The robot refused the change." + robotLine},
        {"erase", nullptr,
         [this] {
             command("selecttrack")->execute(nullptr);
             for (const core::Line& track : tracks) host.workspace->addSelection(track, 2, 0xFF3CB371, false);
             command("erasetrack")->execute(nullptr);
         },
         "Erase Track: " + timeOut + "\nTracks: 11, 12" + robotLine},
        {"clear", nullptr, [this] { command("cleartracks")->execute(nullptr); },
         "Clear Tracks: " + timeOut + robotLine},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.workspace->clearSelection();
        socket.fake().onOther(FakeRobot::never());
        if (row.refused) socket.fake().on(row.refused, FakeRobot::reply(false));
        const size_t requests = socket.fake().requestCount();
        const size_t shown = prompts->boxes().size();
        pilotdeck::test::GuiThreadHold hold;
        row.act();
        EXPECT_LT(hold.longest(), 100ms) << "the command returns at once";
        if (!row.refused) {
            static_cast<void>(hold.serveUntil([] { return false; }, deadline * 3 / 4));
            EXPECT_LT(hold.longest(), 100ms) << "the GUI thread served its timer while the answer was pending";
            EXPECT_EQ(prompts->boxes().size(), shown) << "nothing is said before the deadline";
        }
        EXPECT_TRUE(socket.fake().waitForRequests(requests + 1)) << "sent";
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->boxes().size() > shown; }, int(boxWait.count())));
        if (!row.refused) EXPECT_GE(hold.elapsed(), deadline) << "said after the deadline";
        EXPECT_EQ(prompts->boxes().back().title.toStdString() + ": " + prompts->boxes().back().text.toStdString(),
                  row.said);
        // The robot holds none of it: none is shown.
        EXPECT_TRUE(host.workspace->selectionOfKind(2).empty());
        host.workspace->resetWorkmodes();
    }
}

TEST_F(TrackMoveSocketTest, a_track_move_on_a_frozen_robot_is_said_once_naming_the_robot_and_the_tracks)
{
    ASSERT_TRUE(connected);
    // The program drops the silent robot's link while the box is up.
    prompts->onBox([](const MessageBoxPrompt&) {
        UnfinishedActions::instance().robotLost("SN-0042");
        QCoreApplication::processEvents();
    });
    const auto move = boost::dynamic_pointer_cast<MoveTrackCmd>(command("movetrack"));
    ASSERT_NE(move, nullptr);
    move->onTracksMoved(moved, tracks);
    QCoreApplication::processEvents();
    prompts->onBox({});
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes().front().title.toStdString() + ": " + prompts->boxes().front().text.toStdString(),
              "Move Track: The robot did not answer in time. The change may still take effect.\nTracks: 11, 12"
              "\nRobot: SN-0042");
    EXPECT_FALSE(saveBoxPicture(prompts->boxes().front(), "track_move_frozen_said_once").empty());
}

TEST_F(TrackMoveSocketTest, a_track_move_answered_after_its_deadline_leaves_selected_only_what_the_robot_holds)
{
    ASSERT_TRUE(connected);
    const auto quickTimeOut = lateMoveTimeOut(deadline);
    std::vector<int8_t> cells(200 * 200, 0);
    const auto move = boost::dynamic_pointer_cast<MoveTrackCmd>(command("movetrack"));
    ASSERT_NE(move, nullptr);
    const auto selectedAt = [this](float startX) {
        const std::vector<core::Line> shown = host.workspace->selectionOfKind(2);
        return shown.size() == tracks.size() && std::all_of(shown.begin(), shown.end(), [startX](const core::Line& l) {
                   return l.startX == startX;
               });
    };
    for (const LateMoveRow& row : lateMoveRows()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<SocketRobot> quick;
        SocketRobot* robot = &socket;
        if (row.controllerTimesOut) {
            quick = std::make_unique<SocketRobot>(quickTimeOut);
            host.robots->setSelectedRobot(quick->robot());
            ASSERT_TRUE(quick->connect());
            robot = quick.get();
        }
        DroppedReplyWatch dropped;
        robot->data().exploreMap.mergeCells(0, 0, 0.05f, 200, 200, cells.data());
        robot->data().tracks = tracks;
        data().tracks = tracks;
        host.workspace->clearSelection();
        for (const core::Line& track : moved)
            host.workspace->addSelection(track, 2, VirtualTrackPlugin::selectedArgb, false);
        const auto replyAt = row.controllerTimesOut ? quickTimeOut.requestTimeout + deadline : deadline * 2;
        robot->fake().on("movelines", FakeRobot::replyAfter(replyAt, row.answer));
        const size_t shown = prompts->boxes().size();
        move->onTracksMoved(moved, tracks);
        ASSERT_EQ(prompts->boxes().size(), shown + 1);
        EXPECT_TRUE(selectedAt(tracks.front().startX)) << "where the robot held them at the deadline";
        if (row.controllerTimesOut)
            ASSERT_TRUE(dropped.waitForDrop(replyAt + boxWait)) << "the robot's answer came before the time-out";
        if (row.nextListShowsIt) {
            robot->data().tracks = moved;
            data().tracks = moved;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectedAt(moved.front().startX); }, int(boxWait.count())))
            << "the old tracks stay selected where the robot no longer has them";

        // The next drag starts from what the robot holds.
        robot->data().tracks = moved;
        data().tracks = moved;
        robot->fake().on("movelines", FakeRobot::reply(true));
        std::vector<core::Line> next = host.workspace->selectionOfKind(2);
        for (core::Line& track : next) {
            track.startX += 0.5f;
            track.endX += 0.5f;
        }
        move->onTracksMoved(next, host.workspace->selectionOfKind(2));
        const std::vector<core::Line> sent = pilotdeck::test::lastMovedLines(robot->fake());
        ASSERT_EQ(sent.size(), tracks.size());
        for (const core::Line& track : sent) EXPECT_FLOAT_EQ(track.startX, moved.front().startX + 0.5f);
        EXPECT_EQ(prompts->boxes().size(), shown + 1);
        host.robots->setSelectedRobot(socket.robot());
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
