// Runs the 7za unpacker (found on PATH) for plug-in packages: first lists the
// package and refuses entries that would land outside the target folder or are
// not plain files and folders, then unpacks. Blocks the calling thread (the GUI
// thread) for at most the time-out per run; a run past it is killed.
#pragma once

#include <QString>

#include <chrono>

namespace vemo::kairon::pilot_deck {

class PluginPackageUnpacker {
public:
    enum class Outcome {
        done,
        toolMissing,
        // The listing holds an absolute, climbing, link or device entry.
        unsafeEntry,
        timedOut,
        // The tool did not start or ended with a non-zero exit code.
        failed,
    };

    struct Result {
        Outcome outcome = Outcome::failed;
        // The refused entry, or the tool's error output.
        QString detail;
    };

    explicit PluginPackageUnpacker(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Empty when no 7za is on PATH.
    QString toolPath() const;
    // Lists the package ("l -slt") and checks every entry.
    Result inspect(const QString& package) const;
    // Unpacks with "x", package, "-o" + target.
    Result unpack(const QString& package, const QString& target) const;

private:
    Result run(const QStringList& arguments, QString* output) const;

    std::chrono::milliseconds timeout_;
};

} // namespace vemo::kairon::pilot_deck
