// The installed program and the fake robot run as a user runs them: separate
// processes started from their folders, the program with a data folder of the
// test's own. The folders come from the test's environment
// (PILOTDECK_PROGRAM_FOLDER, PILOTDECK_FAKE_ROBOT), set by CTest. Test thread.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>

namespace vemo::kairon::pilot_deck::test {

class FakeRobotProcess {
public:
    // What the robot prints goes to the file.
    explicit FakeRobotProcess(QString outputFile);
    FakeRobotProcess(const FakeRobotProcess&) = delete;
    FakeRobotProcess& operator=(const FakeRobotProcess&) = delete;
    ~FakeRobotProcess();

    // Starts one robot on a free loopback port; false when it did not report its address in time.
    bool start();
    int port() const { return port_; }
    // What the robot printed, its served commands among it.
    QString output() const;

private:
    QString outputFile_;
    QProcess process_;
    int port_ = 0;
};

class InstalledProgram {
public:
    explicit InstalledProgram(QString dataFolder);
    InstalledProgram(const InstalledProgram&) = delete;
    InstalledProgram& operator=(const InstalledProgram&) = delete;
    // Closes the program as a termination signal does, waiting for it.
    ~InstalledProgram();

    static QString folder();
    bool start();
    // Waits for the log to hold the text.
    bool waitForLog(const QString& text, std::chrono::milliseconds deadline = std::chrono::seconds(60)) const;
    QString log() const;
    // The ids of the plug-ins the log reports initialised.
    QStringList initializedPlugins() const;
    // The log's error lines and the plug-in host's warnings: a healthy run has none.
    QStringList complaints() const;
    int stop();

private:
    QString data_;
    QProcess process_;
};

} // namespace vemo::kairon::pilot_deck::test
