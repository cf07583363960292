// Readers of the configuration group metadata records on the SDK's
// configuration reader, found by its generic child and list forms: every
// refusal is reported with "Field: %s" chains, and the first one ends the
// record. GUI thread (localized names use the installed translation).
#pragma once

#include "vexel_cfg_tool/metadata/config_group_metadata.h"

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

bool parseConfigNode(const Json::Value& node, DisplayType& out);
bool parseConfigNode(const Json::Value& node, DataType& out);
bool parseConfigNode(const Json::Value& node, EnumItemMetadata& out);
bool parseConfigNode(const Json::Value& node, ConfigDependMetadata& out);
bool parseConfigNode(const Json::Value& node, ConfigItemMetadata& out);
bool parseConfigNode(const Json::Value& node, BuiltinConfigMetadata& out);
// name, index and items; the built-in configurations come from their folder.
bool parseConfigNode(const Json::Value& node, ConfigGroupMetadata& out);

} // namespace vemo::kairon::pilot_deck
