#include "plugin_host/plugin_package_unpacker.h"

#include "plugin_host/plugin_folder_files.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace vemo::kairon::pilot_deck {
namespace {

using Outcome = PluginPackageUnpacker::Outcome;

// Fast enough that a tool writing at disk speed overshoots by tens of megabytes at most.
constexpr std::chrono::milliseconds pollInterval(20);
// No entry of a name a folder can hold lists longer (a path is at most 4096 bytes).
constexpr qint64 listingBytesPerEntry = 4096;

void stop(QProcess& process)
{
    process.kill();
    process.waitForFinished(-1);
}

} // namespace

PluginPackageUnpacker::PluginPackageUnpacker(std::chrono::milliseconds timeout) : timeout_(timeout) {}

QString PluginPackageUnpacker::toolPath() const
{
    return QStandardPaths::findExecutable("7za");
}

PluginPackageUnpacker::Result PluginPackageUnpacker::inspect(const QString& package,
                                                             const PluginPackageLimits& limits) const
{
    const qint64 most = (qint64(limits.maxEntries) + 2) * listingBytesPerEntry;
    QByteArray listing;
    Result result = run({"l", "-slt", package}, [&](QProcess& process) {
        listing += process.readAllStandardOutput();
        return listing.size() > most ? Outcome::refused : Outcome::done;
    });
    const bool overLong = result.outcome == Outcome::refused;
    if (result.outcome != Outcome::done && !overLong) {
        return result;
    }
    result.listing = checkPluginPackageListing(QString::fromUtf8(listing), limits);
    if (overLong && result.listing.verdict == PluginPackageListing::Verdict::accepted) {
        result.listing.verdict = PluginPackageListing::Verdict::tooManyEntries;
    }
    const bool accepted = result.listing.verdict == PluginPackageListing::Verdict::accepted;
    result.outcome = accepted ? Outcome::done : Outcome::refused;
    return result;
}

PluginPackageUnpacker::Result PluginPackageUnpacker::unpack(const QString& package, const QString& target,
                                                            qint64 listedBytes) const
{
    return run({"x", package, "-o" + target}, [&](QProcess& process) {
        process.readAllStandardOutput();
        return folderBytes(target) > listedBytes ? Outcome::grewPastListing : Outcome::done;
    });
}

PluginPackageUnpacker::Result PluginPackageUnpacker::run(const QStringList& arguments,
                                                         const std::function<Outcome(QProcess&)>& watch) const
{
    const QString tool = toolPath();
    if (tool.isEmpty()) {
        return Result{Outcome::toolMissing, QString(), {}};
    }
    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments);
    // No prompt can be answered: a closed input makes 7za give up instead.
    process.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    process.start();
    // A start either succeeds or fails promptly; only the run itself is bounded, so a busy machine
    // slow to fork is not mistaken for a broken tool.
    if (!process.waitForStarted(-1)) {
        return Result{Outcome::failed, process.errorString(), {}};
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    for (bool ended = false; !ended;) {
        if (std::chrono::steady_clock::now() >= deadline) {
            stop(process);
            return Result{Outcome::timedOut, QString(), {}};
        }
        ended = process.waitForFinished(static_cast<int>(pollInterval.count())) ||
                process.state() == QProcess::NotRunning;
        const Outcome watched = watch(process);
        if (watched != Outcome::done) {
            stop(process);
            return Result{watched, QString(), {}};
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return Result{Outcome::failed, QString::fromUtf8(process.readAllStandardError()).trimmed(), {}};
    }
    return Result{Outcome::done, QString(), {}};
}

} // namespace vemo::kairon::pilot_deck
