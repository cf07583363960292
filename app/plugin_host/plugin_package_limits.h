// The most a plug-in package may hold, read from the settings for every
// install and upgrade: "plugin_package.max_unpacked_bytes" (the sum of the
// listed sizes) and "plugin_package.max_entries". GUI thread.
#pragma once

#include "host_api/services/i_config_manager.h"

#include <QtGlobal>

namespace vemo::kairon::pilot_deck {

struct PluginPackageLimits {
    static constexpr qint64 defaultMaxUnpackedBytes = qint64(512) << 20;
    static constexpr int defaultMaxEntries = 1000;

    // Absent or unreadable settings (no whole number, or a negative one) keep the defaults.
    static PluginPackageLimits fromSettings(IConfigManager* config);

    qint64 maxUnpackedBytes = defaultMaxUnpackedBytes;
    int maxEntries = defaultMaxEntries;
};

} // namespace vemo::kairon::pilot_deck
