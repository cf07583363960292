#include "plugin_host/plugin_package_unpacker.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace vemo::kairon::pilot_deck {
namespace {

using Outcome = PluginPackageUnpacker::Outcome;

// One entry of a "7za l -slt" listing: its "Key = Value" lines.
struct ListedEntry {
    QString path;
    QString attributes;
    QString link;
};

bool climbsOrIsAbsolute(const QString& path)
{
    static const QRegularExpression drive("\\A[A-Za-z]:");
    if (path.isEmpty() || path.startsWith('/') || path.startsWith('\\') || drive.match(path).hasMatch()) {
        return true;
    }
    // 7-Zip turns backslashes of Windows-made archives into separators.
    static const QRegularExpression separators("[/\\\\]");
    return path.split(separators).contains("..");
}

// "D drwxr-xr-x", "A", " lrwxrwxrwx": only plain files and folders pass.
bool isPlainFileOrFolder(const QString& attributes)
{
    static const QRegularExpression unixMode("\\A([-0a-z])[-rwxsStT]{9}\\z");
    const QStringList words = attributes.split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return true;
    }
    const auto mode = unixMode.match(words.last());
    return !mode.hasMatch() || QString("-0d").contains(mode.captured(1));
}

bool isUnsafe(const ListedEntry& entry)
{
    return climbsOrIsAbsolute(entry.path) || !isPlainFileOrFolder(entry.attributes) || !entry.link.isEmpty();
}

// The entries follow the archive's own block after a "----------" line.
QList<ListedEntry> entriesOf(const QString& listing)
{
    QList<ListedEntry> entries;
    bool inEntries = false;
    for (const QString& line : listing.split('\n')) {
        const QString text = line.endsWith('\r') ? line.chopped(1) : line;
        if (text == "----------") {
            inEntries = true;
            continue;
        }
        const int equals = text.indexOf(" = ");
        if (!inEntries || equals < 0) {
            continue;
        }
        const QString key = text.left(equals);
        const QString value = text.mid(equals + 3);
        if (key == "Path") {
            entries.append(ListedEntry{value, QString(), QString()});
        } else if (entries.isEmpty()) {
            continue;
        } else if (key == "Attributes") {
            entries.last().attributes = value;
        } else if ((key == "Symbolic Link" || key == "Hard Link") && !value.isEmpty()) {
            entries.last().link = value;
        }
    }
    return entries;
}

} // namespace

PluginPackageUnpacker::PluginPackageUnpacker(std::chrono::milliseconds timeout) : timeout_(timeout) {}

QString PluginPackageUnpacker::toolPath() const
{
    return QStandardPaths::findExecutable("7za");
}

PluginPackageUnpacker::Result PluginPackageUnpacker::inspect(const QString& package) const
{
    QString listing;
    Result result = run({"l", "-slt", package}, &listing);
    if (result.outcome != Outcome::done) {
        return result;
    }
    for (const ListedEntry& entry : entriesOf(listing)) {
        if (isUnsafe(entry)) {
            return Result{Outcome::unsafeEntry, entry.path};
        }
    }
    return result;
}

PluginPackageUnpacker::Result PluginPackageUnpacker::unpack(const QString& package, const QString& target) const
{
    return run({"x", package, "-o" + target}, nullptr);
}

PluginPackageUnpacker::Result PluginPackageUnpacker::run(const QStringList& arguments, QString* output) const
{
    const QString tool = toolPath();
    if (tool.isEmpty()) {
        return Result{Outcome::toolMissing, QString()};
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
        return Result{Outcome::failed, process.errorString()};
    }
    if (!process.waitForFinished(static_cast<int>(timeout_.count()))) {
        process.kill();
        process.waitForFinished();
        return Result{Outcome::timedOut, QString()};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return Result{Outcome::failed, QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAllStandardOutput());
    }
    return Result{Outcome::done, QString()};
}

} // namespace vemo::kairon::pilot_deck
