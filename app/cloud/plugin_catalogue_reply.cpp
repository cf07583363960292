/*
 * Turns the reply into plug-in entries in two steps: the body becomes a JSON value, then addEntry
 * reads each element and attaches its latest revision. A top-level string, number or null gives no
 * entries.
 */
#include "cloud/plugin_catalogue_reply.h"

#include "system/util/json_text.h"

#include <json/value.h>

namespace vemo::kairon::pilot_deck {
namespace {

void addEntry(const Json::Value& element, std::vector<boost::shared_ptr<PluginInfo>>& entries)
{
    auto entry = parsePluginInfo(element);
    if (!entry)
        return;
    // A missing key reads as a null value, which is no object, so such an entry is kept without
    // parsing a revision.
    const Json::Value& revision = element["latestRevision"];
    if (revision.isObject())
        entry->latestRevision = parseVersionInfo(revision);
    entries.push_back(std::move(entry));
}

} // namespace

std::vector<boost::shared_ptr<PluginInfo>> parsePluginCatalogue(const std::string& body)
{
    std::vector<boost::shared_ptr<PluginInfo>> entries;
    Json::Value root;
    if (!system::util::parseJsonText(body, root))
        return entries;
    if (root.isArray()) {
        for (const Json::Value& element : root)
            addEntry(element, entries);
    } else if (root.isObject()) {
        // JsonCpp keeps object members ordered by key.
        for (const std::string& key : root.getMemberNames())
            addEntry(root[key], entries);
    }
    return entries;
}

} // namespace vemo::kairon::pilot_deck
