// Outside "7z l -slt" text (the listing of a downloaded plug-in package) through
// the check that judges it before anything is unpacked, at the default limits
// and at small ones. Refusals are fine; a crash, or an accepted listing past
// its limits, is not.
#include "plugin_host/plugin_package_listing.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

using vemo::kairon::pilot_deck::PluginPackageLimits;
using vemo::kairon::pilot_deck::PluginPackageListing;

void check(bool condition)
{
    if (!condition) __builtin_trap();
}

void judge(const QString& listing, const PluginPackageLimits& limits)
{
    const PluginPackageListing result = vemo::kairon::pilot_deck::checkPluginPackageListing(listing, limits);
    check(result.unpackedBytes >= 0 && result.unpackedBytes <= limits.maxUnpackedBytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString listing = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    judge(listing, PluginPackageLimits());
    PluginPackageLimits small;
    small.maxUnpackedBytes = 100;
    small.maxEntries = 2;
    judge(listing, small);
    return 0;
}
