// The main window composed in the process's application context, as the
// program composes it: the core services on a data.db in a temporary folder
// (also the window's program and data folder), the scripted prompt runner
// answering every box, and the context emptied again afterwards. GUI thread.
#pragma once

#include "main/core_services.h"
#include "main/nrvn_pilot_deck_main_window.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "support/app/qt_printers.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/default_log_capture.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() { startCoreServices(*context, folderPath(), {}); }
    ~MainWindowFixture() override
    {
        window.reset();
        context->stopAllServices();
        context->removeAllServices();
    }

    QString folderPath() const { return QString::fromStdString(folder.path()); }

    void makeWindow(std::chrono::milliseconds disconnectWait = std::chrono::seconds(5))
    {
        MainWindowOptions options;
        options.programFolder = folderPath();
        options.dataFolder = folderPath();
        options.disconnectWait = disconnectWait;
        window = std::make_unique<NrvnPilotDeckMainWindow>(nullptr, nullptr, options);
    }

    // Runs the event loop until done() holds or five seconds pass; says whether it holds.
    template <class Done>
    bool spinUntil(Done done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return done();
    }

    // "Title: text" of every box asked for, in order.
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxPrompt& box : prompts->boxes())
            texts.push_back(box.title.toStdString() + ": " + box.text.toStdString());
        return texts;
    }

    IConfigManager& config()
    {
        return *boost::dynamic_pointer_cast<IConfigManager>(context->findServiceByType(typeid(IConfigManager)));
    }

    pilotdeck::test::TempFolder folder;
    pilotdeck::test::DefaultLogCapture log;
    ScriptedPromptRunner::Scope prompts;
    const boost::shared_ptr<context::ApplicationContext> context = context::getApplicationContext();
    std::unique_ptr<NrvnPilotDeckMainWindow> window;
};

} // namespace vemo::kairon::pilot_deck::test
