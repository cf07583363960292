/*
 * Runs a peer program as a child process and learns from its output file when it is ready. The
 * start picks a port, passes it on the command line and polls the file until the address with that
 * port appears. The destructor ends the process, so the peer lives no longer than this object.
 */
#include "program/fake_peer_process.h"

#include <QFile>
#include <QTcpServer>

#include <chrono>

namespace vemo::kairon::pilot_deck::test {
namespace {

// A port nobody listens on now; the peer binds it a moment later.
int freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

FakePeerProcess::FakePeerProcess(QString outputFile, const char* programVariable, QString portOption,
                                 QStringList arguments)
    : outputFile_(std::move(outputFile)), programVariable_(programVariable), portOption_(std::move(portOption)),
      arguments_(std::move(arguments))
{
}

FakePeerProcess::~FakePeerProcess()
{
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    // A peer that ignores the termination request for 10 s is killed; the last wait collects its
    // exit.
    if (!process_.waitForFinished(10000)) process_.kill();
    process_.waitForFinished(5000);
}

bool FakePeerProcess::start()
{
    port_ = freeLoopbackPort();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Opening the file truncates it, so an address printed by an earlier run is not taken for this
    // one's.
    process_.setStandardOutputFile(outputFile_);
    process_.start(qEnvironmentVariable(programVariable_), QStringList{portOption_, QString::number(port_)} + arguments_);
    if (!process_.waitForStarted(10000)) return false;
    const QString ready = "127.0.0.1:" + QString::number(port_);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!output().contains(ready)) {
        if (std::chrono::steady_clock::now() > end || process_.state() == QProcess::NotRunning) return false;
        // Doubles as the pause between polls, returns early if the peer exits, and keeps state()
        // current without an event loop.
        process_.waitForFinished(200);
    }
    return true;
}

QString FakePeerProcess::output() const
{
    QFile file(outputFile_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace vemo::kairon::pilot_deck::test
