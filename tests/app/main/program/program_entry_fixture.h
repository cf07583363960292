// The program's entry run as a test: a fresh data folder, the scripted prompt
// runner, and restarts journaled instead of started. GUI thread.
#pragma once

#include "main/program_entry.h"

#include "support/app/scripted_prompt_runner.h"
#include "support/temp_folder.h"

#include <QElapsedTimer>
#include <QTimer>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

struct Launch {
    QString program;
    QStringList arguments;
};

class ProgramEntryTest : public ::testing::Test {
protected:
    ProgramEntryTest()
    {
        hooks.dataFolder = data;
        hooks.promptRunner = prompts;
        hooks.launcher = [this](const QString& program, const QStringList& arguments) {
            launches.push_back({program, arguments});
            return true;
        };
    }

    int run(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), "pilotdeck");
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        return runPilotDeck(int(arguments.size()), argv.data(), hooks);
    }

    pilotdeck::test::TempFolder folder;
    const QString data = QString::fromStdString(folder.path());
    boost::shared_ptr<ScriptedPromptRunner> prompts = boost::make_shared<ScriptedPromptRunner>();
    std::vector<Launch> launches;
    ProgramHooks hooks;
};

// Polls every 50 ms on the event loop until done() holds or the deadline passes, then finishes.
inline void whenReady(std::function<bool()> done, std::function<void(bool)> finish, int deadlineMs)
{
    auto* timer = new QTimer;
    auto* elapsed = new QElapsedTimer;
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        const bool ready = done();
        if (!ready && elapsed->elapsed() < deadlineMs) return;
        timer->stop();
        timer->deleteLater();
        delete elapsed;
        finish(ready);
    });
    timer->start(50);
}

} // namespace vemo::kairon::pilot_deck::test
