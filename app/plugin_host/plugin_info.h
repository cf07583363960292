// One plug-in: an installed plug-in read from its plugin.json, or an entry of
// the cloud catalogue. The host fills localPath, version and loader.
// Records carry no lock; the host and the catalogue use them on the GUI thread.
#pragma once

#include "host_api/plugin_host/i_plugin_loader.h"
#include "plugin_host/version_info.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace Json {
class Value;
}

namespace vemo::kairon::pilot_deck {

struct PluginInfo {
    std::string id;
    std::string name;
    // Canonical path (UTF-8) of an installed plug-in's folder; empty in the catalogue.
    std::string localPath;
    std::string author;
    std::string email;
    std::string category;
    bool isPublic = false;
    std::string description;
    // The installed revision, read from the same plugin.json.
    boost::shared_ptr<VersionInfo> version;
    // The newest revision of a catalogue entry.
    boost::shared_ptr<VersionInfo> latestRevision;
    boost::shared_ptr<vemo::plugin::IPluginLoader> loader;
};

// The plug-in host's records by plug-in id.
using PluginRegistry = std::map<std::string, boost::shared_ptr<PluginInfo>>;

// Null unless the value is an object with non-empty string "id" and "name";
// members of another JSON type count as absent. Never throws.
boost::shared_ptr<PluginInfo> parsePluginInfo(const Json::Value& json);

} // namespace vemo::kairon::pilot_deck
