// The device configuration tool's plug-in object on the fake host: a context
// with the main service, the command manager, the settings store and the
// scripted prompt runner, the process's metadata loaded once from a temporary
// folder (models "Generic" of type 0 and "Quorbel S1" of type 3), and a fake
// device on 127.0.0.1. The wizard's loading takes 30 ms; a device request's
// deadline is the tool's own unless a test shortens it. Test thread.
#pragma once

#include "context/application_context.h"
#include "host_api/commands/i_command.h"
#include "support/app/fake_config_manager.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/recording_command_manager.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/fake_rest_robot.h"
#include "support/temp_folder.h"
#include "plugins/vexel_cfg_tool/metadata_folder.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_settings.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_plugin.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_init_form.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_loading_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_mode_selection_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_reference_load_widget.h"

#include <QCoreApplication>
#include <QtTest/QTest>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace vemo::kairon::pilot_deck::test {

class ToolRunFixture : public ::testing::Test {
protected:
    static constexpr int waitMs = 10000;

    ToolRunFixture()
    {
        loadMetadata();
        robot.on("GET", "/?", pilotdeck::test::FakeRestRobot::reply(200, "<html/>"));
        robot.on("GET", "/service/system/components/vexel.config?",
                 pilotdeck::test::FakeRestRobot::reply(200, R"({"base": {"system": {"mode_type": 3}, "user": {}},
                     "kairond": {"lidar": {"aperture": 270}}, "agent": {}})"));
        config->setValue(defaultDeviceAddressKey, QString("10.20.30.40"));
        for (const auto& service : std::vector<context::IContext::ServicePtr>{main, commands, config})
            context->addService(service);
        VexelCfgTiming timing;
        timing.loadingMs = 30;
        timing.loadingStepMs = 10;
        timing.clock = [this] { return now; };
        plugin->setTiming(timing);
        plugin->setPluginDirectory(metadataFolder().pluginDirectory());
        EXPECT_TRUE(plugin->initialize(host));
    }
    ~ToolRunFixture() override
    {
        plugin->finalize();
        QCoreApplication::processEvents();
        context->removeAllServices();
    }

    std::string deviceAddress() const { return "http://127.0.0.1:" + std::to_string(robot.port()); }
    // The command the plug-in registered in the context, or null.
    boost::shared_ptr<ICommand> command() const
    {
        for (const auto& service : context->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<ICommand>(service))
                return found;
        }
        return nullptr;
    }
    VexelCfgToolCtrl* controller() const { return plugin->controller().get(); }
    VexelCfgInitForm* wizard() const { return controller() ? controller()->initForm() : nullptr; }
    // The deadline of the next run's device requests, once connected.
    void setDeviceDeadline(int ms)
    {
        VexelCfgTiming timing = plugin->timing();
        timing.deviceRequestMs = ms;
        plugin->setTiming(timing);
    }
    // Runs the queued calls that are due now.
    static void settle() { QCoreApplication::processEvents(); }

    // Executes the command and waits for the wizard's mode step.
    VexelCfgInitForm& openAtModeStep()
    {
        command()->execute(nullptr);
        VexelCfgInitForm* form = wizard();
        EXPECT_NE(form, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->currentStep() == &form->modeSelection(); }, waitMs));
        return *form;
    }

    // The advanced form, opened through the wizard from a tool file written into folder.
    VexelCfgToolAdvForm* openAdvancedFromFile(const pilotdeck::test::TempFolder& folder)
    {
        const std::string good = folder.path() + "/lab.vexel_cfg_dat";
        std::ofstream(good) << R"({"base_sys_cfg": {"mode_type": 3}, "selected_vexel_model_type": 3})";
        VexelCfgInitForm& wizard = openAtModeStep();
        wizard.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
        prompts->chooseFile({QString::fromStdString(good), {}});
        wizard.referenceLoad().onBtnLoadFromFileClicked_();
        return controller() ? controller()->advForm() : nullptr;
    }

    static const MetadataFolder& metadataFolder()
    {
        static const MetadataFolder folder;
        static const bool written = [] {
            folder.write("components.json", "{}");
            folder.writeModel("a_generic.json", 0, "Generic");
            folder.writeModel("b_s1.json", 3, "Quorbel S1");
            return true;
        }();
        (void)written;
        return folder;
    }
    static void loadMetadata()
    {
        ASSERT_TRUE(VexelCfgMetadata::instance().loadFolder(
            QString::fromStdString(metadataFolder().metadata()) + "/"));
    }

    const std::string commandId = "pilotdeck.plugin.vexel_cfg_tool.vexel_cfg_tool";
    int64_t now = 0;
    ScriptedPromptRunner::Scope prompts;
    pilotdeck::test::FakeRestRobot robot;
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakePluginHost> host = boost::make_shared<FakePluginHost>(context);
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakeConfigManager> config = boost::make_shared<FakeConfigManager>();
    boost::shared_ptr<VexelCfgToolPlugin> plugin = boost::make_shared<VexelCfgToolPlugin>();
};

} // namespace vemo::kairon::pilot_deck::test
