/*
 * Passes a configuration field of whatever JSON kind through the SDK's field reader by supplying a
 * parser that merely copies the node.
 */
#include "vexel_cfg_tool/helpers/config_any_node.h"

#include "system/config/config_parsers.h"

namespace vemo::kairon::pilot_deck {

bool parseConfigAnyNode(const Json::Value& node, Json::Value& out)
{
    out = node;
    return true;
}

bool parseConfigAnyField(const char* key, const Json::Value& record, Json::Value& out)
{
    return system::config::parseConfigFieldWith(parseConfigAnyNode, key, record, out, Json::Value());
}

} // namespace vemo::kairon::pilot_deck
