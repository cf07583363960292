// One run of the device configuration tool at a time: the command opens the
// wizard, the wizard's end opens the chosen work window or ends the run, and
// every end releases the run's controller, agent and working data.
#include "plugins/vexel_cfg_tool/tool_run_fixture.h"

#include "vexel_cfg_tool/advanced/vexel_cfg_tool_adv_form.h"
#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_work_mode.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_connecting_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_host_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_model_select_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_reference_load_widget.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <boost/weak_ptr.hpp>

#include <gmock/gmock.h>

#include <atomic>

namespace vemo::kairon::pilot_deck {
namespace {

using ::testing::Contains;
using test::ToolRunFixture;

using VexelCfgToolPluginTest = ToolRunFixture;

// No command is executed here, so these are the values of an idle plug-in. The command is enabled
// and unchecked before the first run, and the icon and label are asked for by key, where the empty
// key and "tooltip" give the same text.
TEST_F(VexelCfgToolPluginTest, command_values)
{
    const auto cmd = command();
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->getPlugin(), plugin);
    EXPECT_EQ(cmd->getId(), commandId);
    EXPECT_EQ(cmd->getName(), "Quorbel Config Tool");
    EXPECT_TRUE(cmd->isInMenu());
    EXPECT_EQ(cmd->getCategory(), "File");
    EXPECT_EQ(cmd->getMenuOrder(), 252);
    EXPECT_FALSE(cmd->isOnMap());
    EXPECT_EQ(cmd->getMapGroup(), 255);
    EXPECT_EQ(cmd->getMapOrder(), 255);
    EXPECT_EQ(cmd->getButtonFlags(), 0);
    EXPECT_FALSE(cmd->isChecked());
    EXPECT_EQ(cmd->getIcon(""), "res/images/icons/vexel_cfg_tool.png");
    EXPECT_EQ(cmd->getText(""), "Quorbel\nConfig Tool");
    EXPECT_EQ(cmd->getText("tooltip"), "Quorbel\nConfig Tool");
    EXPECT_TRUE(cmd->isEnabled());
    EXPECT_EQ(plugin->getName(), "Quorbel Config Tool");
    EXPECT_TRUE(plugin->getDependencies().empty());
}

// The one run is recognised by pointer identity: controller and wizard must be the same objects
// after each further execution, not equal ones.
TEST_F(VexelCfgToolPluginTest, a_second_execution_brings_the_one_wizard_forward)
{
    EXPECT_EQ(command()->execute(nullptr), 0);
    VexelCfgToolCtrl* first = controller();
    ASSERT_NE(first, nullptr);
    QPointer<VexelCfgInitForm> form = wizard();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Vexel Initialization");
    // Its own size, but no larger than the screen (the offscreen one is 800 x 600).
    EXPECT_EQ(form->size(), QSize(1280, 720).boundedTo(form->screen()->availableGeometry().size()));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);

    // Minimised first, so the next execution has something to restore. The execution after that
    // covers a wizard that is already in front.
    form->showMinimized();
    command()->execute(nullptr);
    EXPECT_EQ(controller(), first);
    EXPECT_EQ(wizard(), form.data());
    EXPECT_FALSE(form->isMinimized());
    command()->execute(nullptr);
    EXPECT_EQ(wizard(), form.data());
}

TEST_F(VexelCfgToolPluginTest, a_wizard_closed_unfinished_ends_the_run_and_the_next_starts_fresh)
{
    command()->execute(nullptr);
    // A weak pointer lets the test watch the controller without owning it. A shared pointer held
    // here would keep the controller alive, and the expiry check below could not pass.
    const boost::weak_ptr<VexelCfgToolCtrl> first = plugin->controller();
    QPointer<VexelCfgInitForm> form = wizard();
    ASSERT_TRUE(form);
    // A mark in the working data of the first run. The second run must find agentCfg null again,
    // which shows that nothing is carried over.
    controller()->uiHelper()->agentCfg["kept"] = 1;
    form->close();
    // The order matters here: the run lets go of its wizard as soon as the form closes, while the
    // controller is checked after settle() has let pending events run.
    EXPECT_EQ(wizard(), nullptr);
    settle();
    EXPECT_EQ(plugin->controller(), nullptr);
    EXPECT_TRUE(first.expired());
    // The widget itself may outlive its controller for a moment, so its deletion is awaited with a
    // time limit instead of being expected at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, waitMs));

    command()->execute(nullptr);
    ASSERT_NE(controller(), nullptr);
    ASSERT_NE(wizard(), nullptr);
    EXPECT_NE(controller()->deviceAgent(), nullptr);
    EXPECT_TRUE(controller()->uiHelper()->agentCfg.isNull());
    EXPECT_EQ(controller()->workMode, 0);
}

TEST_F(VexelCfgToolPluginTest, the_close_button_ends_the_run)
{
    command()->execute(nullptr);
    QPointer<VexelCfgInitForm> form = wizard();
    form->closeButton().click();
    settle();
    EXPECT_EQ(plugin->controller(), nullptr);
    EXPECT_TRUE(form.isNull());
}

TEST_F(VexelCfgToolPluginTest, a_work_mode_without_a_window_ends_the_run)
{
    VexelCfgInitForm& form = openAtModeStep();
    // A successful end with no mode chosen.
    controller()->workMode = 0;
    // No mode button is pressed. The reference step is given its choice by hand and its end is
    // called directly, so confirming the model finishes the wizard with workMode still 0.
    form.referenceLoad().choice = VexelCfgReferenceLoadWidget::byModel;
    form.onReferenceLoadFinished_();
    form.modelSelect().onBtnConfirmClicked_();
    EXPECT_EQ(wizard(), nullptr);
    settle();
    EXPECT_EQ(plugin->controller(), nullptr);
}

TEST_F(VexelCfgToolPluginTest, custom_configuration_opens_the_advanced_form_and_closing_it_ends_the_run)
{
    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    form.referenceLoad().onBtnLoadByVexelTypeClicked_();
    form.modelSelect().onBtnConfirmClicked_();
    EXPECT_EQ(wizard(), nullptr);
    // The wizard is gone but the controller must still be there, because the run now belongs to
    // the advanced form. Closing that form is what ends it.
    ASSERT_NE(controller(), nullptr);
    QPointer<VexelCfgToolAdvForm> advanced = controller()->advForm();
    ASSERT_FALSE(advanced.isNull());
    EXPECT_TRUE(advanced->isVisible());
    advanced->close();
    settle();
    EXPECT_EQ(plugin->controller(), nullptr);
    EXPECT_TRUE(advanced.isNull());
}

TEST_F(VexelCfgToolPluginTest, closing_during_a_request_cancels_it_before_the_agent_goes)
{
    // A robot that does not answer keeps the request pending, so the cancellation is what ends it
    // and not a reply.
    robot.on("GET", "/?", pilotdeck::test::FakeRestRobot::never());
    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    form.referenceLoad().onBtnLoadFromDeviceClicked_();
    form.host().addressEdit().setText(QString::fromStdString(deviceAddress()));
    form.host().onBtnConfirmClicked_();
    ASSERT_EQ(form.currentStep(), &form.connecting());
    // Waits until the request has reached the robot. Closing any earlier could end the run with
    // nothing in flight to cancel.
    ASSERT_TRUE(robot.waitForRequests(1));

    // Seen on the worker thread, before the agent's destructor has waited for it.
    std::atomic<int> result{-1};
    std::atomic<bool> resultBeforeDeletion{false};
    VexelCfgDeviceAgent* agent = controller()->deviceAgent();
    // The direct connection runs the lambda in the thread that emits the signal. A queued one
    // would need the agent's event loop and would be lost once the agent is destroyed.
    QObject::connect(agent, &VexelCfgDeviceAgent::signalResultGetHostInfo, agent,
                     [&](int value, const QString&) { result = value; }, Qt::DirectConnection);
    // QObject emits destroyed from its own destructor, after that of the derived agent has
    // finished. If result is already 2 by then, the cancelled request reported back before the
    // agent was gone; -1 would mean no result yet.
    QObject::connect(agent, &QObject::destroyed, [&] { resultBeforeDeletion = result == 2; });
    form.closeButton().click();
    settle();
    EXPECT_EQ(plugin->controller(), nullptr);
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(resultBeforeDeletion);
}

TEST_F(VexelCfgToolPluginTest, finalize_during_a_run_and_initialise_again)
{
    command()->execute(nullptr);
    QPointer<VexelCfgInitForm> form = wizard();
    ASSERT_TRUE(form);
    // Form and controller are checked without settle() in between, so finalize has to tear the run
    // down before it returns.
    plugin->finalize();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(plugin->controller(), nullptr);
    EXPECT_EQ(command(), nullptr);
    EXPECT_THAT(commands->journal(), Contains("removeCommand " + commandId));
    EXPECT_EQ(static_cast<int>(plugin->getState()), 5);

    // The same plug-in object is used again with the same host: its state goes from 5 after
    // finalize back to 3, and the command is registered anew.
    ASSERT_TRUE(plugin->initialize(host));
    ASSERT_NE(command(), nullptr);
    EXPECT_EQ(static_cast<int>(plugin->getState()), 3);
}

TEST_F(VexelCfgToolPluginTest, metadata_that_cannot_load_opens_no_tool)
{
    // A fresh plug-in folder without metadata, while the store is not loaded.
    VexelCfgMetadata& metadata = VexelCfgMetadata::instance();
    // The store is a single object shared by the process, so assigning a new one unloads it for
    // everyone. That is why loadMetadata() has to fill it again before the second execution can
    // open the tool.
    metadata = VexelCfgMetadata();
    test::MetadataFolder empty;
    plugin->setPluginDirectory(empty.pluginDirectory());
    command()->execute(nullptr);
    EXPECT_EQ(plugin->controller(), nullptr);
    EXPECT_FALSE(prompts->boxes().empty());
    loadMetadata();
    command()->execute(nullptr);
    EXPECT_NE(plugin->controller(), nullptr);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
