// The eight track commands on the fake host: their table and enabled rules,
// and the controller traffic of drawing, moving, erasing and clearing tracks
// through the host's own workmodes.
#include "virtual_track_fixture.h"

#include "host_api/commands/i_command.h"
#include "tools/virtualtrack/track_commands.h"
#include "workmodes/line_drawing_workmodes.h"
#include "workmodes/move_workmode.h"
#include "workmodes/select_workmodes.h"

#include <QTest>

#include <gmock/gmock.h>

#include <functional>

namespace vemo::kairon::pilot_deck::test {
namespace {

constexpr const char* selectWorkmode = SelectWorkmode::workmodeId;
constexpr const char* moveWorkmode = MoveWorkmode::workmodeId;

// Three level tracks, 2 m long and 1 m apart, given as start, end and id. Being far apart, one can
// be dropped on a wall while the others stay clear of it.
const std::vector<core::Line> threeTracks{{1, 2, 3, 2, 11}, {1, 3, 3, 3, 12}, {1, 4, 3, 4, 13}};

TEST_F(VirtualTrackFixture, the_command_table)
{
    struct Row {
        const char* suffix;
        const char* name;
        const char* text;
        const char* icon;
        bool inMenu;
        const char* category;
        int order;
        bool onMap;
        int group;
        int groupOrder;
        int flags;
    };
    const std::vector<Row> rows{
        {"drawlinetrack", "Draw Line Track", "Draw\nLine Track", "DrawLine.png", true, "Virtual Track", 11, false,
         255, 255, 1},
        {"drawcurvetrack", "Draw Curve Track", "Draw\nCurve Track", "DrawCurve.png", true, "Virtual Track", 12,
         false, 255, 255, 1},
        {"selecttrack", "Select Track", "Select\nTrack", "SelectLine.png", true, "Virtual Track", 13, false, 255, 255,
         1},
        {"movetrack", "Move Track", "Move\nTrack", "MoveLine.png", true, "Virtual Track", 14, false, 255, 255, 1},
        {"erasetrack", "Erase Track", "Erase\nTrack", "EraseLine.png", true, "Virtual Track", 15, false, 255, 255, 0},
        {"cleartracks", "Clear Tracks", "Clear\nTracks", "ClearTracks.png", true, "Virtual Track", 16, false, 255,
         255, 0},
        {"toggle_virtualtrack_with_oa", "Track with OA", "Virtual Track\nAided Navigation", "TrackWithOA.png", true,
         "Virtual Track", 17, false, 255, 255, 1},
        {"movebytrack", "Move by Track", "Navigate by Track", "NavigateByTrack.png", false, "", 253, true, 21, 12, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.suffix);
        const auto found = command(row.suffix);
        // Fatal, because the lines below dereference the command.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getPlugin(), plugin);
        EXPECT_EQ(found->getName(), row.name);
        EXPECT_EQ(found->getText(""), row.text);
        EXPECT_EQ(found->getIcon(""), std::string("res/images/icons/") + row.icon);
        EXPECT_EQ(found->isInMenu(), row.inMenu);
        EXPECT_EQ(found->getCategory(), row.category);
        EXPECT_EQ(found->getMenuOrder(), row.order);
        EXPECT_EQ(found->isOnMap(), row.onMap);
        EXPECT_EQ(found->getMapGroup(), row.group);
        EXPECT_EQ(found->getMapOrder(), row.groupOrder);
        EXPECT_EQ(found->getButtonFlags(), row.flags);
        // The repeat times are the same for all eight commands, so they are not a column of the
        // table.
        EXPECT_EQ(found->getAutoRepeatDelay(), 300);
        EXPECT_EQ(found->getAutoRepeatInterval(), 300);
    }
}

TEST_F(VirtualTrackFixture, enabled_rules_follow_workspace_support_tracks_and_selection)
{
    const std::vector<const char*> order{"drawlinetrack", "drawcurvetrack", "selecttrack", "movetrack", "erasetrack",
                                         "cleartracks", "toggle_virtualtrack_with_oa", "movebytrack"};
    const auto enabled = [&] {
        std::string flags;
        // One digit per command in the order above, so a failure shows at a glance which commands
        // differ: in "11000011" the select, move, erase and clear commands are off.
        for (const char* suffix : order) flags += command(suffix)->isEnabled() ? '1' : '0';
        return flags;
    };
    // The cases build on each other: each arrange changes the state left by the one before, so
    // they cannot be reordered or run alone. Tracks turn on select and clear; move and erase also
    // need a selected track.
    struct Case {
        const char* label;
        std::function<void()> arrange;
        const char* expected;  // in the order above
    };
    const std::vector<Case> cases{
        {"no tracks", [] {}, "11000011"},
        {"tracks", [&] { data().tracks = threeTracks; }, "11100111"},
        {"select workmode without a selection",
         [&] { host.workspace->pushWorkmode(host.workspace->createSelectWorkmode()); }, "11100111"},
        {"select workmode and a selected track",
         [&] { host.workspace->addSelection(threeTracks[0], 2, 0xFF3CB371, false); }, "11111111"},
        {"tracks unsupported", [&] { robot().setVirtualTrackSupported(false); }, "00000000"},
        {"no workspace",
         [&] {
             // Support is switched back on first, so that only the missing workspace can explain
             // the zeros.
             robot().setVirtualTrackSupported(true);
             host.context->removeService(host.workspace);
         },
         "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.arrange();
        EXPECT_EQ(enabled(), c.expected);
    }
    // The workspace is still gone here: each command refuses with 1, where a successful run
    // returns 0.
    for (const char* suffix : order) EXPECT_EQ(command(suffix)->execute(nullptr), 1) << suffix;
}

TEST_F(VirtualTrackFixture, a_drawn_line_and_curve_go_out_in_one_request_each)
{
    ASSERT_EQ(command("drawlinetrack")->execute(nullptr), 0);
    EXPECT_TRUE(command("drawlinetrack")->isChecked());
    drag({at(1, 1), at(2, 1), at(3, 1.5f)});
    // Only the first and last points count; the one at (2, 1) leaves no trace. The 0 stands where
    // a moved track has its id, as a new track has none yet.
    EXPECT_EQ(traffic(), (Lines{"addLine 1 0 1 1 3 1.5"}));

    // Starting the curve while the line command is still on must end line drawing, or both
    // workmodes would be on the stack.
    ASSERT_EQ(command("drawcurvetrack")->execute(nullptr), 0);
    EXPECT_FALSE(command("drawlinetrack")->isChecked()) << "the reset unchecked it";
    EXPECT_EQ(host.workspace->findWorkmode(CreateLineWorkmode::workmodeId), nullptr);
    drag({at(1, 5), at(1.5f, 5), at(2, 5), at(2.5f, 5), at(3, 5)});
    ASSERT_EQ(traffic().size(), 2u);
    // The 3 is the number of segments: the whole curve goes out on release in one request, not one
    // request per segment.
    EXPECT_EQ(traffic()[1], "addLines 1 3");
    const std::vector<core::Line> curve = robot().lastLines();
    // Fatal, because curve[2] is read next.
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_FLOAT_EQ(curve[2].startX, 2.5f);
    EXPECT_FLOAT_EQ(curve[2].endX, 3);
    EXPECT_TRUE(boxes().empty());
    // Running the command a second time switches it off and takes its workmode away.
    ASSERT_EQ(command("drawcurvetrack")->execute(nullptr), 0);
    EXPECT_FALSE(command("drawcurvetrack")->isChecked());
    EXPECT_EQ(host.workspace->findWorkmode(CreateCurveWorkmode::workmodeId), nullptr);
}

TEST_F(VirtualTrackFixture, a_curve_blocked_at_its_third_segment_sends_nothing_and_warns_once)
{
    // The cell starts at x = 2.90. A segment ending at 2.5 reaches 2.68 with the default clearance
    // of 0.18, so the earlier segments stay clear.
    block(58, 100);  // (2.9, 5): only the third segment, 2.5 to 3, comes near
    ASSERT_EQ(command("drawcurvetrack")->execute(nullptr), 0);
    drag({at(1, 5), at(1.5f, 5), at(2, 5), at(2.5f, 5), at(3, 5)});
    // One blocked segment holds back the whole curve; the two clear ones are not sent either.
    EXPECT_TRUE(traffic().empty());
    ASSERT_EQ(boxes(), (Lines{"popUpMessageBox Warning"}));
    const MessageBoxRequest box = main->boxes().front();
    EXPECT_EQ(box.text, "Virtual track cross or near the obstacle");
    EXPECT_EQ(box.yesText, "Ok");
    EXPECT_FALSE(box.showNo);
    EXPECT_NE(host.workspace->findWorkmode(CreateCurveWorkmode::workmodeId), nullptr) << "drawing goes on";
}

class TrackMoveTest : public VirtualTrackFixture {
protected:
    TrackMoveTest()
    {
        // The order matters: select is enabled only once there are tracks, and move only in the
        // select workmode with a track selected.
        data().tracks = threeTracks;
        command("selecttrack")->execute(nullptr);
        // The 2 is the kind that selected() asks for below; with another number the tracks would
        // not show up there.
        for (const core::Line& track : threeTracks) host.workspace->addSelection(track, 2, 0xFF3CB371, false);
        command("movetrack")->execute(nullptr);
    }
    std::vector<core::Line> selected() { return host.workspace->selectionOfKind(2); }
    // Drags every selected track by (dx, dy) metres from a point off their ends.
    void dragBy(float dx, float dy) { drag({at(2, 6), at(2 + dx / 2, 6 + dy / 2), at(2 + dx, 6 + dy)}); }
};

TEST_F(TrackMoveTest, one_move_request_carries_the_tracks_and_the_next_drag_starts_where_they_are)
{
    // The constructor cannot use fatal assertions, so this is where a failed set-up shows.
    ASSERT_NE(host.workspace->findWorkmode(moveWorkmode), nullptr);
    EXPECT_NE(host.workspace->findWorkmode(selectWorkmode), nullptr);
    dragBy(1, 0);
    // All three tracks travel in one request, and the middle point of the drag sends nothing.
    EXPECT_EQ(traffic(), (Lines{"moveLines 1 3"}));
    const std::vector<core::Line> sent = robot().lastLines();
    ASSERT_EQ(sent.size(), 3u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].id, threeTracks[i].id);
        EXPECT_FLOAT_EQ(sent[i].startX, threeTracks[i].startX + 1);
    }
    // Dropped on a wall: the selection goes back to where the first drag left it.
    block(50, 42);  // (2.5, 2.1), on the third track's drop
    // The third track goes from y = 4 to 2.1 and meets the cell at 2.10 to 2.15; the others land
    // at 0.1 and 1.1, well clear. One blocked track is enough to stop the move for all three.
    dragBy(0, -1.9f);
    EXPECT_EQ(traffic().size(), 1u);
    EXPECT_EQ(boxes().size(), 1u);
    const std::vector<core::Line> restored = selected();
    ASSERT_EQ(restored.size(), 3u);
    for (size_t i = 0; i < restored.size(); ++i) {
        EXPECT_EQ(restored[i].id, threeTracks[i].id);
        // Still shifted by 1: the refused drag returns to the last accepted place, not to where
        // the tracks were first selected.
        EXPECT_FLOAT_EQ(restored[i].startX, threeTracks[i].startX + 1);
        EXPECT_FLOAT_EQ(restored[i].startY, threeTracks[i].startY);
    }
}

TEST_F(TrackMoveTest, an_unsupported_move_switches_to_remove_and_add_for_good)
{
    // This answer stays in force until it is changed, so a second moveLines would be refused too.
    robot().answer("moveLines", Answer::Unsupported);
    dragBy(1, 0);
    // The refused request comes first, then each track in turn is removed and added under its own
    // id, 1 m further along x. Removing and adding track by track means at most one is missing
    // from the robot at a time.
    EXPECT_EQ(traffic(), (Lines{"moveLines 1 3", "removeLineById 11 1", "addLine 1 11 2 2 4 2",
                                "removeLineById 12 1", "addLine 1 12 2 3 4 3", "removeLineById 13 1",
                                "addLine 1 13 2 4 4 4"}));
    dragBy(1, 0);
    const Lines all = traffic();
    // Skips the seven lines of the first drag: one refused move and three pairs of remove and add.
    // What is left has no moveLines, so the refusal was remembered.
    const Lines second(all.begin() + 7, all.end());
    EXPECT_EQ(second, (Lines{"removeLineById 11 1", "addLine 1 11 3 2 5 2", "removeLineById 12 1",
                             "addLine 1 12 3 3 5 3", "removeLineById 13 1", "addLine 1 13 3 4 5 4"}));
}

TEST_F(TrackMoveTest, a_timed_out_move_switches_nothing)
{
    // The request gets no answer at all. The fixture's destructor releases it, so that nothing is
    // still following it when the plug-in is finalized.
    robot().answer("moveLines", Answer::Held);
    dragBy(1, 0);
    EXPECT_EQ(traffic(), (Lines{"moveLines 1 3"}));
    const auto move = boost::dynamic_pointer_cast<MoveTrackCmd>(command("movetrack"));
    ASSERT_NE(move, nullptr);
    // Silence says nothing about whether the robot knows the request, so it must not switch to
    // remove and add as a refusal does.
    EXPECT_TRUE(move->moveLinesSupported());
    // Said as the area move's time-out, naming the tracks; the dragged copies go.
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes().front().text.toStdString(),
              "The robot did not answer in time. The change may still take effect.\nTracks: 11, 12, 13\nRobot: SN-1");
    for (size_t i = 0; i < threeTracks.size(); ++i) EXPECT_FLOAT_EQ(selected()[i].startX, threeTracks[i].startX);
    robot().answer("moveLines", Answer::Done);
    dragBy(1, 0);
    // The second drag uses moveLines again, which shows that the flag read above is also what the
    // command acts on.
    EXPECT_EQ(traffic(), (Lines{"moveLines 1 3", "moveLines 1 3"}));
}

TEST_F(TrackMoveTest, a_disconnection_ends_the_wait_at_the_next_round)
{
    robot().answer("moveLines", Answer::Held);
    // The connection drops during the second round of waiting, and the round count below shows
    // that no further round follows.
    wait->onRound([this](int round) {
        if (round == 2) robot().setConnected(false);
    });
    dragBy(1, 0);
    EXPECT_EQ(wait->rounds(), 2);
    EXPECT_EQ(traffic(), (Lines{"moveLines 1 3"}));
    EXPECT_TRUE(boost::dynamic_pointer_cast<MoveTrackCmd>(command("movetrack"))->moveLinesSupported());
    // Said once from the event loop, as the robot went first.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompts->boxes().empty(); }, 5000));
    EXPECT_THAT(prompts->journal(), testing::ElementsAre("box Move Track: The connection to robot SN-1 was lost "
                                                         "during \"Move Track\": it may not have finished."));
}

TEST_F(TrackMoveTest, a_failed_add_after_its_removal_puts_the_previous_track_back)
{
    robot().answer("moveLines", Answer::Unsupported);
    // Only the next addLine fails; the one that restores the track gets the usual answer.
    robot().answerNext("addLine", {Answer::Broken});
    dragBy(1, 0);
    // Track 11 is added at its new place, fails, and is added again at its old 1 to 3. The move
    // stops there: tracks 12 and 13 are never removed.
    EXPECT_EQ(traffic(), (Lines{"moveLines 1 3", "removeLineById 11 1", "addLine 1 11 2 2 4 2",
                                "addLine 1 11 1 2 3 2"}));
}

TEST_F(TrackMoveTest, erase_removes_each_selected_track_by_the_robots_id_and_keeps_selecting)
{
    // The robot renumbered the first track without moving it.
    data().tracks[0].id = 21;
    // The selection still holds id 11, which the robot no longer knows. The track is found again
    // by its unchanged position and removed as 21.
    ASSERT_EQ(command("erasetrack")->execute(nullptr), 0);
    // The re-bound track comes last in the selection.
    EXPECT_EQ(traffic(), (Lines{"removeLineById 12 1", "removeLineById 13 1", "removeLineById 21 1"}));
    EXPECT_TRUE(selected().empty());
    // Erasing ends the move workmode but leaves the select workmode on top, ready for the next
    // selection.
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), selectWorkmode);
    EXPECT_FALSE(command("movetrack")->isChecked());
}

TEST_F(TrackMoveTest, clear_removes_every_track_and_leaves_the_select_workmode)
{
    // The request goes first: the selection and the select workmode are still there as it is sent.
    std::vector<std::string> atSend;
    // The hook sees the calls as they are made, so it catches the state at the time of sending,
    // which the checks after execute cannot show.
    robot().setCallHook([&](const std::string& line) {
        if (line.rfind("clearLines", 0) != 0) return;
        atSend.push_back(selected().empty() ? "nothing selected" : "selected");
        atSend.push_back(host.workspace->findWorkmode(selectWorkmode) ? "selecting" : "not selecting");
    });
    ASSERT_EQ(command("cleartracks")->execute(nullptr), 0);
    // The hook refers to atSend, a local of this test, and the controller outlives it, so the hook
    // is taken off before the test ends.
    robot().setCallHook(nullptr);
    // Exactly two entries also means that the hook saw just one clear request.
    EXPECT_EQ(atSend, (std::vector<std::string>{"selected", "selecting"}));
    EXPECT_EQ(traffic(), (Lines{"clearLines 1"}));
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(host.workspace->findWorkmode(selectWorkmode), nullptr);
    EXPECT_FALSE(command("selecttrack")->isChecked());
    // Without the select workmode the stack stays as it is.
    const auto below = host.workspace->currentWorkmode();
    // With no select workmode left to close, clearing must not take away whatever workmode is now
    // on top.
    ASSERT_EQ(command("cleartracks")->execute(nullptr), 0);
    EXPECT_EQ(host.workspace->currentWorkmode(), below);
}

TEST_F(VirtualTrackFixture, select_toggled_twice_leaves_the_default_workmode)
{
    // Without tracks the select command is disabled and would not run.
    data().tracks = threeTracks;
    ASSERT_EQ(command("selecttrack")->execute(nullptr), 0);
    EXPECT_TRUE(command("selecttrack")->isChecked());
    EXPECT_NE(host.workspace->findWorkmode(selectWorkmode), nullptr);
    ASSERT_EQ(command("selecttrack")->execute(nullptr), 0);
    EXPECT_FALSE(command("selecttrack")->isChecked());
    EXPECT_EQ(host.workspace->findWorkmode(selectWorkmode), nullptr);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
