// Runs the 7za unpacker (found on PATH) for plug-in packages: first lists the
// package and judges the listing whole (PluginPackageListing), then unpacks
// while watching that the target grows no larger than the listing said. Blocks
// the calling thread (the GUI thread) for at most the time-out per run; a run
// past it is killed.
#pragma once

#include "plugin_host/plugin_package_listing.h"

#include <QString>

#include <chrono>
#include <functional>

class QProcess;

namespace vemo::kairon::pilot_deck {

class PluginPackageUnpacker {
public:
    enum class Outcome {
        done,
        toolMissing,
        // The listing was refused; Result::listing says why.
        refused,
        // The target outgrew the listed sizes (the listing lied); the tool was killed.
        grewPastListing,
        timedOut,
        // The tool did not start or ended with a non-zero exit code.
        failed,
    };

    struct Result {
        Outcome outcome = Outcome::failed;
        // The tool's error output.
        QString detail;
        PluginPackageListing listing;
    };

    explicit PluginPackageUnpacker(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Empty when no 7za is on PATH.
    QString toolPath() const;
    // Lists the package ("l -slt") and judges the listing. It is read up to 4 KiB
    // per allowed entry, and a longer one counts as too many entries, so a
    // package of a million names costs a few megabytes, not a gigabyte.
    Result inspect(const QString& package, const PluginPackageLimits& limits) const;
    // Unpacks with "x", package, "-o" + target; the tool is killed once the
    // target's files add up to more than listedBytes (looked at every 20 ms and at the end).
    Result unpack(const QString& package, const QString& target, qint64 listedBytes) const;

private:
    // Calls watch while the tool runs and once after it ended; anything but done kills the tool.
    Result run(const QStringList& arguments, const std::function<Outcome(QProcess&)>& watch) const;

    std::chrono::milliseconds timeout_;
};

} // namespace vemo::kairon::pilot_deck
