/*
 * Runs the installed program as a child process and learns its state from the process itself and
 * from its log. start sets up the environment and the output file, the log readers work from the
 * data folder, and stop ends the run and yields the exit code. The log is read afresh at each
 * call, so results cover the whole run so far.
 */
#include "program/program_run.h"

#include "app/main/program/program_files.h"

#include <QFile>
#include <QRegularExpression>

#include <csignal>

namespace vemo::kairon::pilot_deck::test {
namespace {

QString environmentPath(const char* name)
{
    return qEnvironmentVariable(name);
}

} // namespace

InstalledProgram::InstalledProgram(QString dataFolder) : data_(std::move(dataFolder)), widgets_(data_ + ".widgets") {}

InstalledProgram::~InstalledProgram()
{
    stop();
}

QString InstalledProgram::folder()
{
    return environmentPath("PILOTDECK_PROGRAM_FOLDER");
}

// True means only that the process exists; waitForLog tells when it is ready.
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
    // In slices, so a program that ended is seen at once instead of at the deadline.
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!test::waitForLog(data_, text, std::chrono::milliseconds(500))) {
        // The last look catches a text written after the slice ended, such as a program's final
        // line. The deadline is checked between slices, so a wait may pass it by about half a
        // second.
        if (!running() || std::chrono::steady_clock::now() > end) return log().contains(text);
    }
    return true;
}

bool InstalledProgram::running() const
{
    // QProcess notices an end only when it handles events, and no event loop need run here; this
    // call handles them without waiting.
    process_.waitForFinished(0);
    return process_.state() != QProcess::NotRunning;
}

QString InstalledProgram::ending() const
{
    if (running()) return "the program is still running";
    if (process_.exitStatus() == QProcess::CrashExit) return "the program crashed";
    return QString("the program ended with exit code %1").arg(process_.exitCode());
}

QString InstalledProgram::log() const
{
    return logText(data_);
}

QStringList InstalledProgram::initializedPlugins() const
{
    // The multiline option lets $ match at each line's end. Ids logged twice stay twice, which
    // startProgram's count then shows.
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
    // Also keeps the signal from going astray: without a process the id is 0, and kill with 0
    // signals the test's own process group. After an orderly end, a second call returns the same
    // code.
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
