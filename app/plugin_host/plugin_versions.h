// The two version rules of the plug-in host: whether a revision works with this
// host's interface version, and which of two version texts is newer. Pure; any
// thread.
#pragma once

#include "plugin_host/version_info.h"

#include <string>

namespace vemo::kairon::pilot_deck {

// Checked against the host's own interface version (6913), not the range given
// to setApiVersion; a bound of 0 is no bound.
bool isApiCompatible(const VersionInfo& revision);

// Dotted numbers of the first word, then the last word as a "yyyyMMdd" date:
//   "1.2" vs "1.10" => false, "1.2.0" vs "1.2" => true,
//   "1.2 20240102" vs "1.2 20240101" => true, "1.2" vs "1.2" => false.
// Equal versions are never newer. An empty b is older than anything.
bool isNewerVersion(const std::string& a, const std::string& b);

} // namespace vemo::kairon::pilot_deck
