// Judges a plug-in package from its "7z l -slt" listing, whole, before anything
// of it is unpacked: the archive must be zip, 7z or tar; every entry a plain file
// or folder inside the target, no link; at most the entries and the sum of listed
// sizes the limits allow. Pure: the unpacker and the fuzz target call it. Any thread.
#pragma once

#include "plugin_host/plugin_package_limits.h"

#include <QString>

namespace vemo::kairon::pilot_deck {

struct PluginPackageListing {
    enum class Verdict {
        accepted,
        // Not zip, 7z or tar: the type of its entries cannot be read.
        unsupportedArchive,
        // An absolute, climbing, link or device entry, or one without a readable size.
        unsafeEntry,
        tooManyEntries,
        // The listed sizes add up to more than the limit.
        tooLarge,
    };

    Verdict verdict = Verdict::accepted;
    // The refused entry's path, or the archive's type.
    QString detail;
    // The sum of the listed sizes (up to the refusal): the most the unpacked folder may hold.
    qint64 unpackedBytes = 0;
};

// The first refusal in listing order wins.
PluginPackageListing checkPluginPackageListing(const QString& listing, const PluginPackageLimits& limits);

} // namespace vemo::kairon::pilot_deck
