// Reads the cloud catalogue's reply: the entries of a top-level array, or the
// member values of an object in key order, each through the plug-in readers.
// Outside input; pure, any thread, never throws.
#pragma once

#include "plugin_host/plugin_info.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// Entries failing parsePluginInfo are dropped; a "latestRevision" that is no
// object or fails parseVersionInfo leaves the entry without one. Text that is
// not JSON gives no entries.
std::vector<boost::shared_ptr<PluginInfo>> parsePluginCatalogue(const std::string& body);

} // namespace vemo::kairon::pilot_deck
