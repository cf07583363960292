// One revision of a plug-in: read from an installed plug-in's plugin.json or
// from a catalogue entry's "latestRevision". Records carry no lock; the host
// and the catalogue read them on the GUI thread.
#pragma once

#include "plugin_host/icon_info.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace vemo::kairon::pilot_deck {

struct VersionInfo {
    // The revision's id in the catalogue; empty in most descriptions.
    std::string id;
    std::string version;
    // Hex SHA-256 of the package; empty when the catalogue gives none.
    std::string packageHash;
    // 0: no bound.
    int32_t minApiVersion = 0;
    int32_t maxApiVersion = 0;
    std::string releaseNote;
    // Plug-in id to version text, byte-wise ordered.
    std::map<std::string, std::string> dependencies;
    std::vector<IconInfo> icons;
};

// Null unless the value is an object with a non-empty string "version". Reals
// read as integers are truncated; an API bound outside the int range reads as
// one that no host meets, so the revision is incompatible rather than unbounded.
// "dependencies" are entered before "pluginDependencies"; the first entry of a
// name wins. Never throws.
boost::shared_ptr<VersionInfo> parseVersionInfo(const Json::Value& json);

} // namespace vemo::kairon::pilot_deck
