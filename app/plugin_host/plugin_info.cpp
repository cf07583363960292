/*
 * Maps a JSON object to a plug-in record: a member table covers the flat fields, and the nested
 * author object is read by hand. The version, path and loader are left for the caller to fill.
 */
#include "plugin_host/plugin_info.h"

#include "system/codec/json_value_rules.h"

#include <boost/make_shared.hpp>

using vemo::kairon::pilot_deck::PluginInfo;

VEMO_JSON_MEMBERS(PluginInfo,
                  member("id", &PluginInfo::id, stringOnly),
                  member("name", &PluginInfo::name, stringOnly),
                  member("category", &PluginInfo::category, stringOnly),
                  member("isPublic", &PluginInfo::isPublic, boolOnly),
                  member("description", &PluginInfo::description, stringOnly))

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<PluginInfo> parsePluginInfo(const Json::Value& json)
{
    if (!json.isObject()) {
        return nullptr;
    }
    auto info = boost::make_shared<PluginInfo>(core::decodeRecord<PluginInfo>(json));
    // An absent member and one of the wrong type both leave the string empty, so this one test
    // refuses either.
    if (info->id.empty() || info->name.empty()) {
        return nullptr;
    }
    const Json::Value& author = core::memberOrNull(json, "author");
    // An author that is not an object, such as a plain string, leaves author and email empty
    // without failing the record.
    if (author.isObject()) {
        core::stringOnly.decode(core::memberOrNull(author, "name"), info->author);
        core::stringOnly.decode(core::memberOrNull(author, "email"), info->email);
    }
    return info;
}

} // namespace vemo::kairon::pilot_deck
