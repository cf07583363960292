#include "program/program_run.h"

#include "app/main/program/program_files.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>

#include <csignal>

namespace vemo::kairon::pilot_deck::test {
namespace {

QString environmentPath(const char* name)
{
    return qEnvironmentVariable(name);
}

// A port nobody listens on now; the robot binds it a moment later.
int freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

FakePeerProcess::~FakePeerProcess()
{
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(10000)) process_.kill();
    process_.waitForFinished(5000);
}

FakePeerProcess::FakePeerProcess(QString outputFile, const char* programVariable, QString portOption)
    : outputFile_(std::move(outputFile)), programVariable_(programVariable), portOption_(std::move(portOption))
{
}

bool FakePeerProcess::start()
{
    port_ = freeLoopbackPort();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(outputFile_);
    process_.start(environmentPath(programVariable_), {portOption_, QString::number(port_)});
    if (!process_.waitForStarted(10000)) return false;
    const QString ready = "127.0.0.1:" + QString::number(port_);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!output().contains(ready)) {
        if (std::chrono::steady_clock::now() > end || process_.state() == QProcess::NotRunning) return false;
        process_.waitForFinished(200);
    }
    return true;
}

QString FakePeerProcess::output() const
{
    QFile file(outputFile_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

InstalledProgram::InstalledProgram(QString dataFolder) : data_(std::move(dataFolder)), widgets_(data_ + ".widgets") {}

InstalledProgram::~InstalledProgram()
{
    stop();
}

QString InstalledProgram::folder()
{
    return environmentPath("PILOTDECK_PROGRAM_FOLDER");
}

bool InstalledProgram::start()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PILOTDECK_DATA_DIR", data_);
    // The probe also holds the GL driver, whose tables the leak check at exit
    // would otherwise report; the sanitizer options are the test's own.
    env.insert("LD_PRELOAD", environmentPath("PILOTDECK_WIDGET_PROBE_LIBRARY"));
    env.insert("PILOTDECK_WIDGET_PROBE", widgets_.socketPath());
    env.insert("LSAN_OPTIONS", "suppressions=" + environmentPath("PILOTDECK_LEAK_SUPPRESSIONS"));
    process_.setProcessEnvironment(env);
    // Into a file, so a chatty program never blocks on a full pipe.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(data_ + ".out");
    process_.start(folder() + "/pilotdeck", QStringList());
    return process_.waitForStarted(10000);
}

bool InstalledProgram::waitForLog(const QString& text, std::chrono::milliseconds deadline) const
{
    return test::waitForLog(data_, text, deadline);
}

QString InstalledProgram::log() const
{
    return logText(data_);
}

QStringList InstalledProgram::initializedPlugins() const
{
    static const QRegularExpression line("\\] plugin (\\S+) initialized$", QRegularExpression::MultilineOption);
    QStringList ids;
    for (auto match = line.globalMatch(log()); match.hasNext();) ids << match.next().captured(1);
    ids.sort();
    return ids;
}

QStringList InstalledProgram::complaints() const
{
    QStringList found;
    for (const QString& entry : log().split('\n')) {
        const bool error = entry.contains("[ERRO]") || entry.contains("ERROR");
        const bool pluginWarning =
            entry.contains("[WARN]") && (entry.contains("PluginManagerService") || entry.contains("PluginLoader"));
        if (error || pluginWarning) found << entry;
    }
    return found;
}

int InstalledProgram::stop()
{
    if (process_.state() == QProcess::NotRunning) return process_.exitCode();
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(30000)) {
        process_.kill();
        process_.waitForFinished(5000);
        return -1;
    }
    return process_.exitCode();
}

} // namespace vemo::kairon::pilot_deck::test
