// The configuration tool's plug-in object on the fake host: its life cycle,
// its one command and the editor window it opens and releases.
#include "config_tool/plugin/config_tool_plugin.h"

#include "config_tool/plugin/nrvn_config_tool_form.h"
#include "context/application_context.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/recording_command_manager.h"
#include "support/app/recording_config_facade.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"
#include "host_api/widgets/window_placement.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::Contains;
using vemo::context::ApplicationContext;
using vemo::kairon::pilot_deck::ConfigToolPlugin;
using vemo::kairon::pilot_deck::ICommand;
using vemo::kairon::pilot_deck::NrvnConfigToolForm;
using vemo::kairon::pilot_deck::test::FakePilotDeckMain;
using vemo::kairon::pilot_deck::test::FakePluginHost;
using vemo::kairon::pilot_deck::test::FakeRobotManager;
using vemo::kairon::pilot_deck::test::RecordingCommandManager;
using vemo::kairon::pilot_deck::test::RecordingConfigFacade;
using vemo::plugin::PluginState;

// The id the command reports, and also the text that follows "removeCommand " in the recording
// manager's journal.
const std::string commandId = "pilotdeck.plugin.config_tool.kairon_config_tool";

// Gives each test a new plug-in, not yet initialised, and a fake host around an empty context.
// Tests add just the services they need, call initialize, and then look at the context to see what
// the plug-in registered. Most end with finalize, which has to take the command back out and
// delete an open window.
class ConfigToolPluginTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the context lets go of its services while
    // the host and the plug-in still exist.
    ~ConfigToolPluginTest() override { context->removeAllServices(); }

    // Returns every command found, so that a test can tell a double registration from a single
    // one.
    std::vector<boost::shared_ptr<ICommand>> commands() const
    {
        std::vector<boost::shared_ptr<ICommand>> found;
        for (const auto& service : context->getAllServices()) {
            if (const auto command = boost::dynamic_pointer_cast<ICommand>(service))
                found.push_back(command);
        }
        return found;
    }
    // Null for no command and also for more than one, so a non-null answer proves that exactly one
    // is registered.
    boost::shared_ptr<ICommand> command() const
    {
        const auto found = commands();
        return found.size() == 1 ? found.front() : nullptr;
    }
    // Runs the queued calls that are due now.
    static void settle() { QCoreApplication::processEvents(); }

    // Must stay the first member, because the host below is constructed from it.
    boost::shared_ptr<ApplicationContext> context = boost::make_shared<ApplicationContext>();
    boost::shared_ptr<FakePluginHost> host = boost::make_shared<FakePluginHost>(context);
    boost::shared_ptr<ConfigToolPlugin> plugin = boost::make_shared<ConfigToolPlugin>();
};

TEST_F(ConfigToolPluginTest, identity_and_states_through_initialise_and_finalise)
{
    EXPECT_EQ(plugin->getIdentifier(), "pilotdeck.plugin.config_tool");
    EXPECT_EQ(plugin->getName(), "Kairon Config Tool");
    EXPECT_TRUE(plugin->getDependencies().empty());
    EXPECT_EQ(plugin->getState(), PluginState::created);
    EXPECT_EQ(plugin->getHost(), nullptr);

    ASSERT_TRUE(plugin->initialize(host));
    // Compared as a number, so renumbering the PluginState enumerators fails here even where the
    // names still match. The same holds for the 5 after finalize.
    EXPECT_EQ(static_cast<int>(plugin->getState()), 3);
    EXPECT_EQ(plugin->getHost(), host);
    ASSERT_NE(command(), nullptr);
    EXPECT_EQ(command()->getPlugin(), plugin);

    // A second initialise changes nothing.
    EXPECT_TRUE(plugin->initialize(host));
    EXPECT_EQ(commands().size(), 1u);

    // A weak pointer watches the command without keeping it alive, and the temporary from
    // command() is gone at the end of this statement. What is left are the holders that finalize
    // has to release.
    const boost::weak_ptr<ICommand> released = command();
    plugin->finalize();
    EXPECT_EQ(static_cast<int>(plugin->getState()), 5);
    EXPECT_EQ(plugin->getHost(), nullptr);
    EXPECT_TRUE(commands().empty());
    // Nothing holds the command any more: the cycle with the plug-in is broken.
    EXPECT_TRUE(released.expired());
}

TEST_F(ConfigToolPluginTest, without_host_or_context_initialise_fails_and_registers_nothing)
{
    // Both ways of lacking a context are tried: no host at all, and a host whose context is null.
    // Each must return false and leave the plug-in in the created state without a host.
    EXPECT_FALSE(plugin->initialize(nullptr));
    EXPECT_FALSE(plugin->initialize(boost::make_shared<FakePluginHost>(nullptr)));
    EXPECT_EQ(plugin->getState(), PluginState::created);
    EXPECT_EQ(plugin->getHost(), nullptr);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ConfigToolPluginTest, finalise_takes_the_command_off_the_manager_then_out_of_the_context)
{
    const auto manager = boost::make_shared<RecordingCommandManager>();
    context->addService(manager);
    ASSERT_TRUE(plugin->initialize(host));
    plugin->finalize();
    // Only the presence of this entry is required, so other calls in the journal do not matter.
    EXPECT_THAT(manager->journal(), Contains("removeCommand " + commandId));
    EXPECT_TRUE(commands().empty());
}

TEST_F(ConfigToolPluginTest, without_a_main_service_the_command_registers_with_its_untranslated_text)
{
    ASSERT_TRUE(plugin->initialize(host));
    ASSERT_NE(command(), nullptr);
    EXPECT_EQ(command()->getText(""), "Kairon\nConfig Tool");
    // No command manager at finalise: the command only leaves the context.
    plugin->finalize();
    EXPECT_TRUE(commands().empty());
}

TEST_F(ConfigToolPluginTest, every_answer_of_the_command)
{
    context->addService(boost::make_shared<FakePilotDeckMain>());
    ASSERT_TRUE(plugin->initialize(host));
    const auto cmd = command();
    ASSERT_NE(cmd, nullptr);

    // Every answer is held as text so that one table can compare strings, numbers and flags.
    // std::to_string turns true into "1" and false into "0".
    struct Row {
        const char* label;
        std::string actual;
        std::string expected;
    };
    // The answers are read while this array is built, before setChecked and execute below are
    // called, so they describe the command before its first use.
    const Row rows[] = {
        {"id", cmd->getId(), commandId},
        {"name", cmd->getName(), "Kairon Config Tool"},
        {"in menu", std::to_string(cmd->isInMenu()), "1"},
        {"category", cmd->getCategory(), "File"},
        {"menu order", std::to_string(cmd->getMenuOrder()), "253"},
        {"on map", std::to_string(cmd->isOnMap()), "0"},
        {"map group", std::to_string(cmd->getMapGroup()), "255"},
        {"map order", std::to_string(cmd->getMapOrder()), "255"},
        {"flags", std::to_string(cmd->getButtonFlags()), "0"},
        {"checked", std::to_string(cmd->isChecked()), "0"},
        {"icon", cmd->getIcon(""), "res/images/icons/kairon_config_tool.png"},
        {"text", cmd->getText(""), "Kairon\nConfig Tool"},
        {"enabled without a robot", std::to_string(cmd->isEnabled()), "1"},
        {"repeat delay", std::to_string(cmd->getAutoRepeatDelay()), "300"},
        {"repeat interval", std::to_string(cmd->getAutoRepeatInterval()), "300"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.actual, row.expected);
    }
    // The command is not a toggle: setChecked is accepted but leaves it unchecked.
    cmd->setChecked(true);
    EXPECT_FALSE(cmd->isChecked());

    // execute returns 0 and opens the editor even though no robot manager is registered, in line
    // with the enabled row above.
    EXPECT_EQ(cmd->execute(nullptr), 0);
    EXPECT_NE(plugin->configToolForm(), nullptr);
    plugin->finalize();
}

TEST_F(ConfigToolPluginTest, service_lookups_answer_empty_until_the_host_has_the_service)
{
    // The plug-in is initialised before any of these services exist, so the later answers show
    // that it looks them up on each call and does not keep what it found at the start.
    ASSERT_TRUE(plugin->initialize(host));
    EXPECT_EQ(plugin->getCurrentRobot(), nullptr);
    EXPECT_EQ(plugin->getCurrentRobotController(), nullptr);
    EXPECT_EQ(plugin->getCommandManager(), nullptr);
    EXPECT_EQ(plugin->getPilotDeckMain(), nullptr);
    EXPECT_EQ(plugin->getConfigInternalFacade(), nullptr);

    const auto robots = boost::make_shared<FakeRobotManager>();
    context->addService(robots);
    // A robot manager alone is not enough: with no robot connected the answer is still null, and
    // it changes only after connectRobot.
    EXPECT_EQ(plugin->getCurrentRobot(), nullptr);
    robots->connectRobot();
    const auto facade = boost::make_shared<RecordingConfigFacade>();
    context->addService(facade);
    const auto main = boost::make_shared<FakePilotDeckMain>();
    context->addService(main);
    EXPECT_EQ(plugin->getCurrentRobot(), robots->getSelectedRobot());
    EXPECT_NE(plugin->getCurrentRobotController(), nullptr);
    EXPECT_EQ(plugin->getConfigInternalFacade(), facade);
    EXPECT_EQ(plugin->getPilotDeckMain(), main);
    plugin->finalize();
}

TEST_F(ConfigToolPluginTest, one_window_reactivated_released_after_close_and_built_anew)
{
    ASSERT_TRUE(plugin->initialize(host));
    const auto cmd = command();
    ASSERT_NE(cmd, nullptr);

    cmd->execute(nullptr);
    // A QPointer turns null when its object is deleted, so the test can watch the window's release
    // without owning the window.
    const QPointer<NrvnConfigToolForm> first = plugin->configToolForm();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(first->windowTitle(), "Kairon Config Tool");
    // The offscreen screen is smaller than the window: it shrinks to the
    // screen. This host has no main window whose frame tells the window
    // manager's before the first show, so the window itself takes the screen.
    const QRect screen = first->screen()->availableGeometry();
    // size() leaves out the window frame while frameGeometry() includes it, so the content fills
    // the available area and the frame's corner sits at the area's corner.
    EXPECT_EQ(first->size(), screen.size());
    EXPECT_EQ(first->frameGeometry().topLeft(), screen.topLeft());
    EXPECT_FALSE(first->windowIcon().isNull());
    EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveScreenshot(*first, "config_tool_window_shell").empty());

    cmd->execute(nullptr);
    // A second execute while the window is open must reuse it, so the pointer stays the same.
    EXPECT_EQ(plugin->configToolForm(), first.data());

    first->close();
    // The window is released only once the close event is over.
    EXPECT_FALSE(first.isNull());
    // Runs the queued release. Only after it does the plug-in report no window, and the next
    // execute builds a new one.
    settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(plugin->configToolForm(), nullptr);

    cmd->execute(nullptr);
    const QPointer<NrvnConfigToolForm> second = plugin->configToolForm();
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());

    // Finalise deletes an open window.
    plugin->finalize();
    // Checked before settle, so the deletion in finalize has to happen at once and not through a
    // queued call.
    EXPECT_TRUE(second.isNull());
    settle();
}

// A 1280 x 1024 screen, which the offscreen platform does not have, holds
// the window at its own size, centred over the main window.
TEST_F(ConfigToolPluginTest, on_a_1280_by_1024_screen_the_window_keeps_its_size_with_its_frame_inside)
{
    // Declared before the form, so it is in place while the form is built, measured and pictured,
    // and is destroyed after it.
    vemo::kairon::pilot_deck::test::ProgramStyleSheet style;
    ASSERT_TRUE(plugin->initialize(host));
    // Built directly on the stack and not through the command, so the test owns it and the size
    // the form gives itself can be read before anything fits it to a screen.
    NrvnConfigToolForm form(plugin);
    EXPECT_EQ(form.size(), QSize(1129, 686));
    EXPECT_EQ(form.minimumSize(), QSize(1100, 600));
    // Shown as it is, so its picture is laid out.
    form.show();
    QMainWindow main;
    main.resize(1024, 768);
    main.show();
    const QRect screen(0, 0, 1280, 1024);
    // The main window's frame spans x 128 to 1152 and y 256 to 1024. Centring 1129 x 686 over it
    // puts the left edge near 75 and the top near 297, so it ends near 1204 and 983, inside 1280 x
    // 1024 without shrinking.
    const QRect mainFrame(QPoint(128, 256), main.size());
    // The placement is computed from plain rectangles, so a screen size can be tested that the
    // running platform does not offer.
    const QRect frame = vemo::kairon::pilot_deck::placedFrame(form.size(), mainFrame, screen);
    EXPECT_EQ(frame.size(), form.size());
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveScreenPicture(screen.size(), {{&main, mainFrame}, {&form, frame}},
                                                                   "secondary_window_config_tool_1280x1024")
                     .empty());
    plugin->finalize();
}

} // namespace
