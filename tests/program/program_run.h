// The installed program, the fake robot and the fake lidar run as a user runs
// them: separate processes started from their folders, the program with a data
// folder of the test's own. The folders come from the test's environment
// (PILOTDECK_PROGRAM_FOLDER, PILOTDECK_FAKE_ROBOT, PILOTDECK_FAKE_LIDAR), set
// by CTest. The program runs with the widget probe preloaded
// (PILOTDECK_WIDGET_PROBE_LIBRARY) and the leak check of the test's own
// sanitizer options on. Test thread.
#pragma once

#include "program/fake_peer_process.h"
#include "program/program_widgets.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>

namespace vemo::kairon::pilot_deck::test {

class InstalledProgram {
public:
    explicit InstalledProgram(QString dataFolder);
    InstalledProgram(const InstalledProgram&) = delete;
    InstalledProgram& operator=(const InstalledProgram&) = delete;
    // Closes the program as a termination signal does, waiting for it.
    ~InstalledProgram();

    static QString folder();
    bool start();
    // Waits for the log to hold the text, while the program runs.
    bool waitForLog(const QString& text, std::chrono::milliseconds deadline = std::chrono::seconds(60)) const;
    bool running() const;
    // How the process stands: running, crashed or ended with its exit code.
    QString ending() const;
    QString log() const;
    // The ids of the plug-ins the log reports initialised.
    QStringList initializedPlugins() const;
    // The log's error lines and the plug-in host's warnings: a healthy run has none.
    QStringList complaints() const;
    int stop();
    // What its windows show, read through the widget probe.
    const ProgramWidgets& widgets() const { return widgets_; }

private:
    QString data_;
    mutable QProcess process_;
    ProgramWidgets widgets_;
};

} // namespace vemo::kairon::pilot_deck::test
