// The frame grabber's plug-in object on the fake host: identity, the Lidars
// command and its panel, the manager's life, and the settings it reads.
#include "framegrabber/plugin/frame_grabber_plugin.h"

#include "framegrabber/panel/lidars_widget.h"
#include "framegrabber/plugin/lidar_manager_cmd.h"

#include "context/application_context.h"
#include "support/app/fake_config_manager.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"

#include <QPointer>
#include <QWidget>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using vemo::context::ApplicationContext;
using vemo::kairon::pilot_deck::FrameGrabberPlugin;
using vemo::kairon::pilot_deck::ICommand;
using vemo::kairon::pilot_deck::LidarManagerCmd;
using vemo::kairon::pilot_deck::LidarsWidget;
using vemo::kairon::pilot_deck::test::FakeConfigManager;
using vemo::kairon::pilot_deck::test::FakePilotDeckMain;
using vemo::kairon::pilot_deck::test::FakePluginHost;
using vemo::plugin::PluginState;

// Runs a real FrameGrabberPlugin against a fake host whose services live in a real
// ApplicationContext. The fixture adds the fake main service before a test body and takes all
// services out afterwards; a test initialises the plug-in, reaches its command through the context
// or the plug-in, and calls finalize at its end. Tests that open the panel start the command
// first. What happened is read from the main service's journal and from the plug-in's own getters.
class FrameGrabberPluginTest : public testing::Test {
protected:
    FrameGrabberPluginTest() { context->addService(main); }
    ~FrameGrabberPluginTest() override { context->removeAllServices(); }

    // Returns the first service in the context that is an ICommand, or null when there is none;
    // the null is how a test sees that finalize took the command out again.
    boost::shared_ptr<ICommand> command() const
    {
        for (const auto& service : context->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<ICommand>(service)) return found;
        }
        return nullptr;
    }

    // Declared first because the host is built from it. Members are destroyed in reverse, so the
    // plug-in and the host go before the context.
    boost::shared_ptr<ApplicationContext> context = boost::make_shared<ApplicationContext>();
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<FakePluginHost> host = boost::make_shared<FakePluginHost>(context);
    boost::shared_ptr<FrameGrabberPlugin> plugin = boost::make_shared<FrameGrabberPlugin>();
};

TEST_F(FrameGrabberPluginTest, identity_and_command_values)
{
    EXPECT_EQ(plugin->getIdentifier(), "pilotdeck.plugin.framegrabber");
    EXPECT_EQ(plugin->getName(), "Pilotdeck Frame Grabber");
    EXPECT_TRUE(plugin->getDependencies().empty());
    // There is no manager until initialize.
    EXPECT_EQ(plugin->getLidarManager(), nullptr);
    ASSERT_TRUE(plugin->initialize(host));
    const auto cmd = command();
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->getPlugin(), plugin);
    EXPECT_EQ(cmd->getId(), "pilotdeck.plugin.framegrabber.command_lidars");
    EXPECT_EQ(cmd->getName(), "Lidars");
    EXPECT_TRUE(cmd->isInMenu());
    EXPECT_EQ(cmd->getCategory(), "File");
    EXPECT_EQ(cmd->getMenuOrder(), 5);
    EXPECT_FALSE(cmd->isOnMap());
    EXPECT_EQ(cmd->getMapGroup(), 255);
    EXPECT_EQ(cmd->getMapOrder(), 255);
    EXPECT_EQ(cmd->getButtonFlags(), 0);
    EXPECT_FALSE(cmd->isChecked());
    cmd->setChecked(true);
    EXPECT_TRUE(cmd->isChecked());
    EXPECT_EQ(cmd->getIcon(""), ":/FrameGrabber/res/FrameGrabber.png");
    // The path alone proves little: the pixmap is null unless the image is really found under that
    // resource path and can be decoded.
    EXPECT_FALSE(QPixmap(QString::fromStdString(cmd->getIcon(""))).isNull());
    EXPECT_EQ(cmd->getText(""), "Lidars");
    EXPECT_EQ(cmd->getText("tooltip"), "Lidars");
    EXPECT_TRUE(cmd->isEnabled());
    EXPECT_EQ(cmd->getAutoRepeatDelay(), 300);
    EXPECT_EQ(cmd->getAutoRepeatInterval(), 300);
    plugin->finalize();
}

TEST_F(FrameGrabberPluginTest, executing_twice_docks_one_panel_and_never_hides_it)
{
    ASSERT_TRUE(plugin->initialize(host));
    const auto cmd = plugin->getCommand();
    // As the host does once every plug-in is initialised.
    ASSERT_TRUE(context->startService(cmd));
    EXPECT_EQ(cmd->execute(nullptr), 0);
    LidarsWidget* panel = cmd->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(cmd->execute(nullptr), 0);
    EXPECT_EQ(cmd->panel(), panel);
    // Two executions, one journal entry: the second neither docks another panel nor toggles the
    // dock.
    EXPECT_THAT(main->journal(), ElementsAre("addDockWidget Lidars area 0 min 125x75"));
    // An empty answer counts as not visible, so a panel unknown to the main service fails here
    // too.
    EXPECT_TRUE(main->dockVisible(panel).value_or(false));

    // A dock the user closed is shown again.
    QWidget dock;
    // A hidden parent stands in for the closed dock. The next execute finds the panel hidden and
    // toggles it, where the second one above left a visible panel alone.
    panel->setParent(&dock);
    dock.hide();
    EXPECT_EQ(cmd->execute(nullptr), 0);
    EXPECT_THAT(main->journal(), ElementsAre("addDockWidget Lidars area 0 min 125x75", "toggleDockWidget Lidars hidden"));
    // A QWidget deletes its children, so the panel is taken out of this local dock before the
    // plug-in closes it.
    panel->setParent(nullptr);
    plugin->finalize();
}

TEST_F(FrameGrabberPluginTest, initialise_finalise_initialise_makes_a_new_command_and_manager)
{
    ASSERT_TRUE(plugin->initialize(host));
    // Both are held across finalize: the old manager is asked whether it still runs, and both are
    // compared with their successors.
    const auto firstManager = plugin->getLidarManager();
    const auto firstCommand = plugin->getCommand();
    ASSERT_TRUE(context->startService(firstCommand));
    ASSERT_NE(firstManager, nullptr);
    EXPECT_TRUE(firstManager->isRunning());
    EXPECT_EQ(firstCommand->execute(nullptr), 0);
    // A QPointer turns null when its widget is deleted; a plain pointer would dangle after
    // finalize.
    const QPointer<LidarsWidget> panel = firstCommand->panel();

    plugin->finalize();
    EXPECT_EQ(plugin->getState(), PluginState::finalized);
    EXPECT_EQ(plugin->getLidarManager(), nullptr);
    EXPECT_FALSE(firstManager->isRunning());
    EXPECT_TRUE(panel.isNull()) << "finalize closes the panel";
    EXPECT_EQ(command(), nullptr);

    ASSERT_TRUE(plugin->initialize(host));
    EXPECT_NE(plugin->getLidarManager(), firstManager);
    EXPECT_NE(plugin->getCommand(), firstCommand);
    plugin->finalize();
}

TEST_F(FrameGrabberPluginTest, execute_without_the_main_service_does_nothing)
{
    // Gone before initialize, which still succeeds. Only execute notices: it returns 1 instead of
    // 0 and makes no panel.
    context->removeService(main);
    ASSERT_TRUE(plugin->initialize(host));
    EXPECT_EQ(plugin->getCommand()->execute(nullptr), 1);
    EXPECT_EQ(plugin->getCommand()->panel(), nullptr);
    plugin->finalize();
}

TEST_F(FrameGrabberPluginTest, reads_its_settings_and_keeps_defaults_for_bad_values)
{
    const auto config = boost::make_shared<FakeConfigManager>();
    context->addService(config);
    config->setValue(FrameGrabberPlugin::webPortKey, QString("8081"));
    config->setValue(FrameGrabberPlugin::webPasswordKey, QString("s3&cret"));
    config->setValue(FrameGrabberPlugin::firstGenerationPrefixKey, QString("TXL"));
    // The empty part between the two commas is dropped, which leaves two ports.
    config->setValue(FrameGrabberPlugin::extraSerialPortsKey, QString("pts/4,,pts/5"));
    ASSERT_TRUE(plugin->initialize(host));
    const auto& settings = plugin->getLidarManager()->settings();
    EXPECT_EQ(settings.web.port, 8081);
    EXPECT_EQ(settings.web.password, "s3&cret");
    EXPECT_EQ(settings.web.firstGenerationPrefix, "") << "a prefix has two characters";
    EXPECT_EQ(settings.extraSerialPorts, QStringList({"pts/4", "pts/5"}));
    plugin->finalize();

    // Settings are taken up at initialize, so the changed values need a second round. 99999 is
    // above the highest port number, 65535, and gives the default 80; the removed password gives
    // the built-in one.
    config->setValue(FrameGrabberPlugin::webPortKey, QString("99999"));
    config->removeValue(FrameGrabberPlugin::webPasswordKey);
    ASSERT_TRUE(plugin->initialize(host));
    EXPECT_EQ(plugin->getLidarManager()->settings().web.port, 80);
    EXPECT_EQ(plugin->getLidarManager()->settings().web.password, "kestr907");
    plugin->finalize();
}

} // namespace
