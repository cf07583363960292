/*
 * Tests the workspace's stack of workmodes and the way it passes mouse and wheel input down it.
 * Recording workmodes write each call into a shared journal and decline input unless told
 * otherwise, so the journal shows who was offered what and in which order. Input enters through
 * the host, goes to the top workmode first and moves down while it is declined; a wheel turn
 * nobody takes zooms the view. Other tests cover the event records, the drag trails and the
 * release of the workspace.
 */
#include "support/app/recording_workmode.h"
#include "support/app/workspace_host.h"
#include "workmodes/default_workmode.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Call = RecordingWorkmode::Call;
using Journal = RecordingWorkmode::Journal;

// A workspace whose stack starts empty, and recording workmodes sharing one journal.
struct Stack {
    // A new host already has one workmode on its stack. It is popped so that the tests see only
    // what they push.
    Stack() { host.workspace->popWorkmode(); }

    boost::shared_ptr<RecordingWorkmode> push(const std::string& id)
    {
        auto workmode = boost::make_shared<RecordingWorkmode>(id, journal);
        host.workspace->pushWorkmode(workmode);
        return workmode;
    }
    // Top first.
    std::vector<std::string> stackIds()
    {
        // Reads the stack by popping it until nothing is current, so the stack is empty afterwards
        // and every pop adds a deactivation to the journal.
        std::vector<std::string> ids;
        for (auto top = host.workspace->currentWorkmode(); top; top = host.workspace->currentWorkmode()) {
            ids.push_back(top->id());
            host.workspace->popWorkmode();
        }
        return ids;
    }

    WorkspaceHost host;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// Each test gets its own Stack as a base, so host, journal and push() can be used without a
// prefix.
struct WorkspaceStack : testing::Test, Stack {};

TEST_F(WorkspaceStack, push_of_the_top_id_is_ignored_but_an_id_further_down_is_pushed)
{
    const auto first = push("A");
    // The push compares ids, not objects: this second A is dropped without ever being activated.
    // Once B is on top, another A is accepted.
    const auto twin = push("A");
    EXPECT_EQ(host.workspace->currentWorkmode(), first);
    EXPECT_EQ(twin->activations(), 0);

    push("B");
    const auto again = push("A");
    EXPECT_EQ(host.workspace->currentWorkmode(), again);
    EXPECT_EQ(*journal, (Journal{"A activate", "B activate", "A activate"}));
}

TEST_F(WorkspaceStack, a_null_push_changes_nothing)
{
    const auto top = push("A");
    host.workspace->pushWorkmode(nullptr);
    EXPECT_EQ(host.workspace->currentWorkmode(), top);
    EXPECT_EQ(stackIds(), (std::vector<std::string>{"A"}));
}

TEST_F(WorkspaceStack, push_over_a_workmode_leaves_it_active_and_offers_it_what_the_top_declines)
{
    push("A");
    const auto top = push("B");
    host.press(Qt::LeftButton, {5, 5});
    top->answer(Call::Press, true);
    host.press(Qt::LeftButton, {5, 5});
    // The first press is declined by B and goes on to A; the second is taken by B and stops there.
    // No deactivation of A appears, so being covered does not end it.
    EXPECT_EQ(*journal, (Journal{"A activate", "B activate", "B press", "A press", "B press"}));
}

TEST_F(WorkspaceStack, pops_deactivate_from_the_top_down)
{
    struct Case {
        const char* name;
        std::function<void(IWorkspace&, const boost::shared_ptr<IWorkmode>& stranger)> pop;
        Journal deactivations;
        std::vector<std::string> left;
    };
    // Removing B also takes off everything above it. Popping to a workmode that is not on the
    // stack finds no stopping point and empties it, while removing an unknown id does nothing. A
    // reset ends with the default workmode in place.
    const std::vector<Case> cases{
        {"remove in the middle", [](IWorkspace& w, auto&) { w.removeWorkmode("B"); },
         {"D deactivate", "C deactivate", "B deactivate"}, {"A"}},
        {"remove an unknown id", [](IWorkspace& w, auto&) { w.removeWorkmode("X"); }, {}, {"D", "C", "B", "A"}},
        {"pop to a stranger", [](IWorkspace& w, auto& stranger) { w.popToWorkmode(stranger); },
         {"D deactivate", "C deactivate", "B deactivate", "A deactivate"}, {}},
        {"pop the top", [](IWorkspace& w, auto&) { w.popWorkmode(); }, {"D deactivate"}, {"C", "B", "A"}},
        {"reset", [](IWorkspace& w, auto&) { w.resetWorkmodes(); },
         {"D deactivate", "C deactivate", "B deactivate", "A deactivate"}, {DefaultWorkmode::workmodeId}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stack stack;
        for (const char* id : {"A", "B", "C", "D"}) stack.push(id);
        // Drops the four activations, so that only the calls made by the pop remain.
        stack.journal->clear();
        c.pop(*stack.host.workspace, boost::make_shared<RecordingWorkmode>("S"));
        // Compared before stackIds(), whose own pops would add further deactivations.
        EXPECT_EQ(*stack.journal, c.deactivations);
        EXPECT_EQ(stack.stackIds(), c.left);
    }
}

TEST_F(WorkspaceStack, find_gives_the_topmost_of_an_id)
{
    push("A");
    push("B");
    const auto upper = push("A");
    EXPECT_EQ(host.workspace->findWorkmode("A"), upper);
    EXPECT_EQ(host.workspace->findWorkmode("X"), nullptr);
}

TEST_F(WorkspaceStack, an_empty_stack_lets_everything_fall_through_and_the_wheel_zooms)
{
    EXPECT_FALSE(host.press(Qt::LeftButton, {1, 1}));
    EXPECT_FALSE(host.move({2, 2}, Qt::LeftButton));
    EXPECT_FALSE(host.release(Qt::LeftButton, {2, 2}));
    host.wheel(120);
    EXPECT_EQ(host.view.zoomSteps(), (std::vector<int>{1}));
}

TEST_F(WorkspaceStack, wheel_turns_no_workmode_takes_zoom_by_rounded_notches)
{
    push("A");
    // A notch is 120, and halves round upwards: 60 is 0.5 and gives 1, -60 is -0.5 and gives 0,
    // -180 is -1.5 and gives -1.
    for (int delta : {240, -120, 60, -60, 119, -180}) host.wheel(delta);
    EXPECT_EQ(host.view.zoomSteps(), (std::vector<int>{2, -1, 1, 0, 1, -1}));

    auto taker = push("B");
    taker->answer(Call::Wheel, true);
    host.wheel(120, {30, 40});
    // Still the six steps from above: the turn taken by B did not reach the zoom.
    EXPECT_EQ(host.view.zoomSteps().size(), 6u);
    ASSERT_EQ(taker->events().size(), 1u);
    const WorkmodeWheelEvent& event = taker->events()[0];
    EXPECT_EQ(event.wheelDelta, 120);
    EXPECT_EQ(event.x, 30);
    EXPECT_FLOAT_EQ(event.mapY, 0.4f);
    EXPECT_EQ(event.button, 0);
    EXPECT_EQ(event.buttons, 0);
}

TEST_F(WorkspaceStack, records_accumulate_the_held_buttons_and_carry_the_map_point)
{
    const auto workmode = push("A");
    // Points in this region have no map position. There the record says so through mapValid and
    // leaves the coordinates at 0.
    host.view.setDeadRegion(QRect(0, 0, 10, 10));
    host.press(Qt::LeftButton, {150, 250}, Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier);
    host.press(Qt::RightButton, {150, 250});
    host.release(Qt::LeftButton, {5, 5});
    host.press(Qt::MiddleButton, {5, 5});

    const auto& events = workmode->events();
    // Left, right and middle are 1, 2 and 4, and buttons is their sum while held. It goes 1, then
    // 3, then 2 because a release record no longer counts its own button, then 6. The keypad
    // modifier is not passed on, and 150 pixels give 1.5 on the map.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[0].buttons, 1);
    EXPECT_EQ(events[0].modifiers, WorkmodeModifier::Shift | WorkmodeModifier::Ctrl);
    EXPECT_TRUE(events[0].mapValid);
    EXPECT_FLOAT_EQ(events[0].mapX, 1.5f);
    EXPECT_FLOAT_EQ(events[0].mapY, 2.5f);
    EXPECT_EQ(events[1].buttons, 3);
    EXPECT_EQ(events[2].button, 1);
    EXPECT_EQ(events[2].buttons, 2);
    EXPECT_FALSE(events[2].mapValid);
    EXPECT_EQ(events[2].mapX, 0.0f);
    EXPECT_EQ(events[3].button, 4);
    EXPECT_EQ(events[3].buttons, 6);
}

TEST_F(WorkspaceStack, moves_carry_the_previous_position_and_reach_drag_only_while_a_button_is_held)
{
    const auto workmode = push("A");
    host.move({10, 20});
    host.move({11, 25});
    EXPECT_EQ(*journal, (Journal{"A activate", "A move", "A move"}));
    const auto& events = workmode->events();
    // Before the first move there is no earlier position, so it reports 0, 0.
    EXPECT_EQ(events[0].previousX, 0);
    EXPECT_EQ(events[0].previousY, 0);
    EXPECT_EQ(events[0].button, 0);
    EXPECT_EQ(events[1].previousX, 10);
    EXPECT_EQ(events[1].previousY, 20);
}

TEST_F(WorkspaceStack, a_drag_trail_keeps_points_five_pixels_apart_and_starts_anew_after_the_release)
{
    const auto workmode = push("A");
    host.press(Qt::LeftButton, {0, 0});
    EXPECT_TRUE(workmode->trails().empty()) << "a press alone starts no drag";
    host.move({10, 10}, Qt::LeftButton);  // the first point is free
    host.move({13, 10}, Qt::LeftButton);  // 3 pixels from it
    host.move({14, 13}, Qt::LeftButton);  // 4 right and 3 down: 5
    host.release(Qt::LeftButton, {14, 13});
    host.move({40, 40}, Qt::NoButton);
    host.press(Qt::LeftButton, {40, 40});
    host.move({41, 40}, Qt::LeftButton);

    const auto& trails = workmode->trails();
    // One trail for each move with the button held. The distance is measured from the last kept
    // point, not from the last move: (14, 13) is exactly 5 from (10, 10) and is kept, although it
    // is little more than 3 from the skipped (13, 10).
    ASSERT_EQ(trails.size(), 4u);
    auto xs = [](const WorkmodeDragTrail& trail) {
        std::vector<int> values;
        for (const auto& point : trail) values.push_back(point.x);
        return values;
    };
    EXPECT_EQ(xs(trails[0]), (std::vector<int>{10}));
    EXPECT_EQ(xs(trails[1]), (std::vector<int>{10}));
    EXPECT_EQ(xs(trails[2]), (std::vector<int>{10, 14}));
    // The release ended the old trail, so the new one holds only its first move; neither the press
    // nor the free move at 40 is part of it.
    EXPECT_EQ(xs(trails[3]), (std::vector<int>{41}));
    EXPECT_EQ(trails[2][1].button, 0) << "trail points are the moves as recorded";

    std::vector<int> buttons;
    for (const auto& event : workmode->events()) buttons.push_back(event.button);
    // press, drag, move (declined drag falls through), … , release, free move, press, drag, move
    EXPECT_EQ(buttons, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1}));
}

TEST_F(WorkspaceStack, with_both_buttons_a_taken_left_drag_does_not_stop_the_right_one)
{
    const auto workmode = push("A");
    host.press(Qt::LeftButton, {0, 0});
    host.press(Qt::RightButton, {0, 0});
    journal->clear();
    host.move({8, 0}, Qt::LeftButton | Qt::RightButton);
    // Each held button has its own drag, left before right, and the move follows because both were
    // declined.
    EXPECT_EQ(*journal, (Journal{"A drag", "A drag", "A move"}));
    EXPECT_EQ(workmode->events().back().button, 2) << "the move falls through with the right drag's button";

    workmode->answer(Call::Drag, true);
    journal->clear();
    EXPECT_TRUE(host.move({16, 0}, Qt::LeftButton | Qt::RightButton));
    // Both drags are offered even though the left one was taken, but the move is no longer passed
    // on.
    EXPECT_EQ(*journal, (Journal{"A drag", "A drag"}));
    const auto& trails = workmode->trails();
    // Each button's trail has the points at 8 and 16, which are 8 pixels apart and so both kept.
    EXPECT_EQ(trails[trails.size() - 2].size(), 2u);
    EXPECT_EQ(trails.back().size(), 2u);
}

TEST_F(WorkspaceStack, a_workmode_removed_during_a_walk_is_offered_nothing_more)
{
    push("A");
    push("B");
    const auto top = push("C");
    // Removing B from inside C's press takes C off too, while the walk down the stack is still
    // under way. The walk must then skip B and still reach A.
    top->setHook(Call::Press, [this] { host.workspace->removeWorkmode("B"); });
    journal->clear();
    EXPECT_FALSE(host.press(Qt::LeftButton, {1, 1}));
    EXPECT_EQ(*journal, (Journal{"C press", "C deactivate", "B deactivate", "A press"}));
}

TEST(WorkspaceLifetime, a_reset_and_removed_workspace_is_released)
{
    WorkspaceHost host;
    // A weak pointer, so that the test itself does not keep the workspace alive.
    boost::weak_ptr<WorkspaceService> weak = host.workspace;
    // The reset leaves a default workmode on the stack. The workspace can only expire if that
    // workmode does not own it in turn.
    host.workspace->resetWorkmodes();
    host.context->removeService(host.workspace);
    host.workspace.reset();
    EXPECT_TRUE(weak.expired());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
