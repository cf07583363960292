// Reads the text of a plug-in folder's plugin.json: the whole object once as the
// plug-in record and once as its installed revision. Pure; any thread.
#pragma once

#include "plugin_host/plugin_info.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

struct PluginDescription {
    // False when the text is not one JSON value (comments are allowed).
    bool isJson = false;
    // Null unless the text describes a plug-in with "id", "name" and "version".
    boost::shared_ptr<PluginInfo> record;
};

PluginDescription parsePluginDescription(const char* begin, const char* end);

} // namespace vemo::kairon::pilot_deck
