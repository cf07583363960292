/*
 * Drives tool buttons through a RecordingCommand and checks both directions between them: what a
 * button takes from its command's state, and which calls it makes back on it. Each test fills a
 * RecordingCommand::State, wraps the command in a MenuButton or MapButton, and acts through mouse
 * events or refresh(). Results are read from the button's own properties, from the command's
 * journal of calls, or from captured log lines. The command stays shared with the test, so its
 * state can be altered after the button exists.
 */
#include "context/application_context.h"
#include "support/app/fake_plugin.h"
#include "support/app/recording_command.h"
#include "support/source_log_capture.h"
#include "commands/map_button.h"
#include "commands/menu_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using test::RecordingCommand;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::Not;
using testing::StartsWith;

class ToolButtonTest : public testing::Test {
protected:
    // An id is filled in only when the state has none. The logging test matches its messages
    // against this default, so changing it means changing those strings too.
    boost::shared_ptr<RecordingCommand> command(RecordingCommand::State state)
    {
        if (state.id.empty()) state.id = "com.norvane.kairon.pilot_deck.command_sample";
        return RecordingCommand::create(std::move(state));
    }

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
};

// Delivery is synchronous, so the caller can read the button straight after, and the event may
// live on the stack. The held argument is the set still down after the event: a press includes its
// own button, a release leaves it out.
void send(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(ToolButtonTest, every_press_and_release_is_recorded_as_workmode_button_bits)
{
    struct Step {
        const char* name;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        CommandButtonEvent expected;
    };
    // Left, right and middle map to 1, 2 and 4, and an extra button contributes nothing. With
    // middle, right and XButton1 held the mask is 4 + 2 = 6, and releasing XButton1 reports button
    // 0 while the mask stays 6.
    const Step steps[] = {
        {"left press", QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {1, 1}},
        {"right press while left held", QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton,
         {2, 3}},
        {"left release, right still held", QEvent::MouseButtonRelease, Qt::LeftButton, Qt::RightButton, {1, 2}},
        {"middle press with an extra button held", QEvent::MouseButtonPress, Qt::MiddleButton,
         Qt::MiddleButton | Qt::RightButton | Qt::XButton1, {4, 6}},
        {"extra button release", QEvent::MouseButtonRelease, Qt::XButton1, Qt::MiddleButton | Qt::RightButton, {0, 6}},
        {"last release", QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {2, 0}},
    };
    MenuButton button(nullptr, command({}), context);
    // Both fields start at zero, so the first step's values can only come from its press.
    EXPECT_EQ(button.lastEvent().button, 0);
    EXPECT_EQ(button.lastEvent().buttons, 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        send(button, step.type, step.button, step.held);
        EXPECT_EQ(button.lastEvent().button, step.expected.button);
        EXPECT_EQ(button.lastEvent().buttons, step.expected.buttons);
    }
}

TEST_F(ToolButtonTest, plugin_icons_resolve_against_the_plugin_folder_and_resources_never)
{
    const auto plugin = boost::make_shared<test::FakePlugin>("pilotdeck.plugin.measure", "/opt/pd/plugins/measure");
    struct Case {
        const char* name;
        boost::shared_ptr<plugin::IPlugin> plugin;
        std::string icon;
        QString expected;
    };
    // A path starting with ":/" is left alone even when the command has a plug-in; only a relative
    // one is joined to the plug-in folder. The bytes \xc3\xa9 are one character in UTF-8, so the
    // last row fails if the path is decoded in another encoding.
    const Case cases[] = {
        {"host resource", nullptr, ":/NrvnPilotDeck/res/ClearMap.png", ":/NrvnPilotDeck/res/ClearMap.png"},
        {"host relative", nullptr, "icons/x.png", "icons/x.png"},
        {"plug-in resource", plugin, ":/NrvnPilotDeck/res/ZoomIn.png", ":/NrvnPilotDeck/res/ZoomIn.png"},
        {"plug-in relative", plugin, "icons/x.png", "/opt/pd/plugins/measure/icons/x.png"},
        {"plug-in non-ASCII", plugin, "icons/\xc3\xa9tage.png", QString::fromUtf8("/opt/pd/plugins/measure/icons/\xc3\xa9tage.png")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingCommand::State state;
        state.plugin = row.plugin;
        state.icon = row.icon;
        const auto sample = command(state);
        MapButton button(nullptr, sample, context);
        EXPECT_EQ(button.iconPath(), row.expected);
        // A changed icon goes the same way.
        sample->state().icon = "icons/y.png";
        button.refresh();
        // The new icon is relative in every row, so here the plug-in alone decides: the row that
        // began with a plug-in resource path now resolves against the folder as well.
        EXPECT_EQ(button.iconPath(), row.plugin ? "/opt/pd/plugins/measure/icons/y.png" : "icons/y.png");
    }
}

TEST_F(ToolButtonTest, flags_make_checkable_or_auto_repeat_buttons_and_checkable_wins)
{
    struct Case {
        int flags;
        bool checkable;
        bool autoRepeat;
    };
    // Bit 1 asks for a checkable button and bit 2 for auto-repeat. With 3 both are set and
    // auto-repeat is dropped.
    for (const Case row : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, false}}) {
        SCOPED_TRACE(row.flags);
        RecordingCommand::State state;
        state.buttonFlags = row.flags;
        // Delay and interval are set in every row but compared only where auto-repeat is on.
        state.autoRepeatDelay = 120;
        state.autoRepeatInterval = 40;
        MenuButton button(nullptr, command(state), context);
        EXPECT_EQ(button.isCheckable(), row.checkable);
        EXPECT_EQ(button.autoRepeat(), row.autoRepeat);
        if (row.autoRepeat) {
            EXPECT_EQ(button.autoRepeatDelay(), 120);
            EXPECT_EQ(button.autoRepeatInterval(), 40);
        }
    }
}

TEST_F(ToolButtonTest, a_checkable_auto_repeat_pair_clicks_execute_without_a_workspace_history)
{
    RecordingCommand::State state;
    state.buttonFlags = 3;
    const auto sample = command(state);
    MenuButton button(nullptr, sample, context);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    // One execute per click and no onPressed: with flags 3 the button follows the checkable path,
    // not the auto-repeat one.
    EXPECT_THAT(sample->journal(), ElementsAre("execute none", "execute none"));
    EXPECT_EQ(sample->calls("onPressed"), 0);
}

TEST_F(ToolButtonTest, a_held_auto_repeat_button_presses_repeatedly_and_never_executes)
{
    RecordingCommand::State state;
    state.buttonFlags = 2;
    state.autoRepeatDelay = 10;
    state.autoRepeatInterval = 10;
    const auto sample = command(state);
    MapButton button(nullptr, sample, context);
    button.show();
    QTest::mousePress(&button, Qt::LeftButton);
    // The first onPressed comes from the press itself, so a count of two needs the repeat timer to
    // have fired. Waiting on the count and not on a fixed time keeps a slow machine from failing
    // the test.
    QTRY_VERIFY_WITH_TIMEOUT(sample->calls("onPressed") >= 2, 5000);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(sample->calls("execute"), 0);
    const std::vector<std::string>& journal = sample->journal();
    // Guards front(), back() and end() - 1 below, which are undefined on an empty journal.
    ASSERT_THAT(journal, Not(testing::IsEmpty()));
    EXPECT_EQ(journal.front(), "onPressed 1 1");
    // The repeats still show the button held; only the final release does not.
    EXPECT_EQ(journal.back(), "onReleased 1 0");
    // Qt emits released and pressed again on each repeat while the mouse stays down, so entries in
    // the middle may be releases too. Each must still carry the held mask 1.
    EXPECT_THAT(std::vector<std::string>(journal.begin(), journal.end() - 1), Each(testing::EndsWith(" 1 1")));
}

TEST_F(ToolButtonTest, a_throwing_command_is_logged_with_its_id_and_the_button_carries_on)
{
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.Command");
    RecordingCommand::State state;
    state.text = "Measure";
    const auto sample = command(state);
    MenuButton button(nullptr, sample, context);
    button.show();
    // Armed only after the button is built and shown, so the failures strike the click and the
    // refresh, not the construction.
    sample->throwFrom() = {"execute", "isEnabled"};
    QTest::mouseClick(&button, Qt::LeftButton);
    sample->state().text = "Measure again";
    button.refresh();
    // The new text arrives although isEnabled throws in the same refresh.
    EXPECT_EQ(button.text(), "Measure again");
    EXPECT_THAT(log.texts(), Contains("execute of command com.norvane.kairon.pilot_deck.command_sample threw: "
                                      "scripted failure of execute"));
    EXPECT_THAT(log.texts(), Contains(StartsWith("refresh of command com.norvane.kairon.pilot_deck.command_sample")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck
