// The program's entry run on a private 1024 x 768 Xvfb under a real window
// manager, as on a small laptop, with a fresh data folder and the scripted
// prompt runner. The run's own display comes back when the test ends. GUI
// thread.
#pragma once

#include "main/program_entry.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "main/nrvn_pilot_deck_main_window.h"

#include "support/app/scripted_prompt_runner.h"
#include "support/temp_folder.h"
#include "support/window_manager.h"
#include "support/xvfb_server.h"

#include <QByteArray>
#include <QTimer>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {

class SmallScreenTest : public ::testing::Test {
protected:
    // screen: its width and height, "1024x768".
    explicit SmallScreenTest(std::string screen = "1024x768") : server(std::move(screen))
    {
        hooks.dataFolder = QString::fromStdString(folder.path());
        hooks.promptRunner = prompts;
        hooks.launcher = [](const QString&, const QStringList&) { return true; };
    }
    ~SmallScreenTest() override
    {
        windowManager.reset();
        server.stop();
        qputenv("DISPLAY", display_);
    }
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        windowManager = std::make_unique<pilotdeck::test::WindowManager>();
    }
    int run()
    {
        char name[] = "pilotdeck";
        char* argv[] = {name, nullptr};
        return runPilotDeck(1, argv, hooks);
    }
    // A first run that does what it is given once the window shows, then
    // ends, for the next run to read.
    void runOnce(std::function<void()> act)
    {
        hooks.windowShown = [act = std::move(act)](NrvnPilotDeckMainWindow& window) {
            act();
            QTimer::singleShot(0, &window, [&window] { window.close(); });
        };
        ASSERT_EQ(run(), 0);
    }
    static void chooseChinese()
    {
        const auto config = boost::dynamic_pointer_cast<IConfigManager>(
            context::getApplicationContext()->findServiceByType(typeid(IConfigManager)));
        config->setValue("language", QString("zh"));
    }
    // A first run that chooses Chinese, for the next run to read.
    void runOnceInChinese() { runOnce(chooseChinese); }

    const QByteArray display_ = qgetenv("DISPLAY");
    pilotdeck::test::XvfbServer server;
    std::unique_ptr<pilotdeck::test::WindowManager> windowManager;
    pilotdeck::test::TempFolder folder;
    boost::shared_ptr<ScriptedPromptRunner> prompts = boost::make_shared<ScriptedPromptRunner>();
    ProgramHooks hooks;
};

} // namespace vemo::kairon::pilot_deck::test
