// The program's entry: everything main does, from the display check and the
// Qt application object to the tear-down and a restart on exit code 888.
// Tests run it with hooks in place of the person and of the restart.
#pragma once

#include "host_api/widgets/prompt_runner.h"

#include <QString>
#include <QStringList>

#include <boost/shared_ptr.hpp>

#include <functional>

namespace vemo::kairon::pilot_deck {

class NrvnPilotDeckMainWindow;

constexpr int restartExitCode = 888;

// Starts a program detached; false when it did not start.
using ProgramLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;

struct ProgramHooks {
    // Empty: PILOTDECK_DATA_DIR, else the data folder the write probe chooses.
    QString dataFolder;
    // Empty: the Qt runner.
    boost::shared_ptr<PromptRunner> promptRunner;
    // Empty: QProcess::startDetached.
    ProgramLauncher launcher;
    // Called once the main window is shown, before the event loop runs.
    std::function<void(NrvnPilotDeckMainWindow&)> windowShown;
};

// The process exit code.
int runPilotDeck(int argc, char** argv, const ProgramHooks& hooks = {});

} // namespace vemo::kairon::pilot_deck
