/*
 * Turns plugin.json text into one result that keeps bad syntax (isJson false) apart from valid
 * JSON that describes no plug-in.
 */
#include "plugin_host/plugin_description.h"

#include "system/util/json_text.h"

#include <json/value.h>

namespace vemo::kairon::pilot_deck {

PluginDescription parsePluginDescription(const char* begin, const char* end)
{
    PluginDescription description;
    Json::Value json;
    description.isJson = system::util::parseJsonText(begin, end, json);
    if (!description.isJson) {
        return description;
    }
    auto record = parsePluginInfo(json);
    auto revision = parseVersionInfo(json);
    // Both halves must parse, so a non-null record here carries a version and readFolder may
    // dereference it unchecked.
    if (record && revision) {
        record->version = revision;
        description.record = record;
    }
    return description;
}

} // namespace vemo::kairon::pilot_deck
