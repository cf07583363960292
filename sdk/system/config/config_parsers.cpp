/*
 * Reads booleans and strings without conversion between JSON types, and holds the refusal messages
 * that the header's templates share. The report functions pass on the false of reportParseError,
 * so a caller can log and fail in one return.
 */
#include "system/config/config_parsers.h"

#include <string>

namespace vemo::system::config {

bool parseConfigBool(const Json::Value& node, bool& out)
{
    if (!node.isBool())
        return reportParseError(node, "Failed to parse boolean value: config node is not a bool");
    out = node.asBool();
    return true;
}

bool parseConfigString(const Json::Value& node, std::string& out)
{
    if (!node.isString())
        return reportParseError(node, "Failed to parse string value: config node is not a string");
    out = node.asString();
    return true;
}

namespace detail {

bool reportNotANumber(const Json::Value& node)
{
    return reportParseError(node, "Failed to parse numberic value: config node is not a number");
}

bool reportBadQuantity(const Json::Value& node)
{
    return reportParseError(node, "Failed to parse numberic value: string cannot be parsed with uom subsystem");
}

bool reportOutOfRange(const Json::Value& node)
{
    return reportParseError(node, "Failed to parse numberic value: number is out of range");
}

bool checkRecordNode(const std::string& key, const Json::Value& node)
{
    // Null passes because Json::Value::find treats it as having no members, so the child counts as
    // absent; on other non-object types find would throw.
    if (node.isNull() || node.isObject())
        return true;
    return reportParseError(node, "Failed to parse child `%s': config node is not a JSON object", key.c_str());
}

bool reportChildNotFound(const std::string& key, const Json::Value& node)
{
    // Called once the child's parser has refused null, so that parser's own message precedes this
    // one in the log.
    return reportParseError(node, "Child `%s' not found", key.c_str());
}

bool reportField(const std::string& key, const Json::Value& node)
{
    // node is the enclosing record, so nested failures log from the inside out: a bad size in
    // limits gives "Field: size", then "Field: limits".
    return reportParseError(node, "Field: %s", key.c_str());
}

} // namespace detail

} // namespace vemo::system::config
