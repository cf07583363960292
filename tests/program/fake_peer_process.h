// A fake peer program (the fake robot, the fake lidar) run as its own process
// on a free loopback port, as a user runs it. The program comes from the
// test's environment, set by CTest. Test thread.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vemo::kairon::pilot_deck::test {

class FakePeerProcess {
public:
    // The program is named by the environment variable and takes its port
    // after the option, then the further arguments ("--model", "C1"); what it
    // prints goes to the file.
    FakePeerProcess(QString outputFile, const char* programVariable, QString portOption,
                    QStringList arguments = {});
    FakePeerProcess(const FakePeerProcess&) = delete;
    FakePeerProcess& operator=(const FakePeerProcess&) = delete;
    ~FakePeerProcess();

    // Starts it on a free loopback port; false when it did not report its address in time.
    bool start();
    int port() const { return port_; }
    // What the peer printed.
    QString output() const;

private:
    QString outputFile_;
    const char* programVariable_;
    QString portOption_;
    QStringList arguments_;
    QProcess process_;
    int port_ = 0;
};

} // namespace vemo::kairon::pilot_deck::test
