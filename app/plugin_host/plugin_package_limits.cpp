/*
 * Builds the package limits from the settings, falling back to the default of each value that is
 * absent, not a whole number or negative.
 */
#include "plugin_host/plugin_package_limits.h"

#include <limits>

namespace vemo::kairon::pilot_deck {
namespace {

qint64 storedLimit(IConfigManager* config, const char* key, qint64 fallback)
{
    const boost::optional<QString> text = config != nullptr ? config->getValue(key) : boost::none;
    if (!text) {
        return fallback;
    }
    bool ok = false;
    const qint64 value = text->toLongLong(&ok, 10);
    return ok && value >= 0 ? value : fallback;
}

} // namespace

PluginPackageLimits PluginPackageLimits::fromSettings(IConfigManager* config)
{
    PluginPackageLimits limits;
    limits.maxUnpackedBytes = storedLimit(config, "plugin_package.max_unpacked_bytes", defaultMaxUnpackedBytes);
    // Clamped before narrowing: a stored 3000000000 becomes 2147483647 instead of wrapping to a
    // negative count that would refuse every entry.
    limits.maxEntries = static_cast<int>(qMin<qint64>(storedLimit(config, "plugin_package.max_entries", defaultMaxEntries),
                                                      std::numeric_limits<int>::max()));
    return limits;
}

} // namespace vemo::kairon::pilot_deck
