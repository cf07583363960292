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
    if (node.isNull() || node.isObject())
        return true;
    return reportParseError(node, "Failed to parse child `%s': config node is not a JSON object", key.c_str());
}

bool reportChildNotFound(const std::string& key, const Json::Value& node)
{
    return reportParseError(node, "Child `%s' not found", key.c_str());
}

bool reportField(const std::string& key, const Json::Value& node)
{
    return reportParseError(node, "Field: %s", key.c_str());
}

} // namespace detail

namespace {

bool checkGeometryNode(const Json::Value& node, const char* what)
{
    if (node.isNull() || node.isObject())
        return true;
    return reportParseError(node, "Failed to parse %s: config node is not a JSON object", what);
}

// A missing or null member reads 0; anything the number accessor would throw
// on is refused instead.
template <typename T>
bool readMember(const Json::Value& node, const char* key, T& out)
{
    const Json::Value* member = node.find(key, key + std::char_traits<char>::length(key));
    if (!member || member->isNull()) {
        out = 0;
        return true;
    }
    if (!member->isNumeric() && !member->isBool())
        return detail::reportNotANumber(*member);
    if (member->isBool()) {
        out = member->asBool() ? 1 : 0;
        return true;
    }
    if (!detail::numberFromJson(*member, out))
        return detail::reportOutOfRange(*member);
    return true;
}

} // namespace

bool parseConfigPose(const Json::Value& node, core::Pose& out)
{
    core::Pose pose;
    if (!checkGeometryNode(node, "pose"))
        return false;
    if (!readMember(node, "x", pose.x) || !readMember(node, "y", pose.y) || !readMember(node, "z", pose.z) ||
        !readMember(node, "yaw", pose.yaw) || !readMember(node, "pitch", pose.pitch) ||
        !readMember(node, "roll", pose.roll))
        return false;
    out = pose;
    return true;
}

bool parseConfigRectangle(const Json::Value& node, core::RectangleF& out)
{
    if (!checkGeometryNode(node, "rectangle"))
        return false;
    if (!node.isMember("width") || !node.isMember("height"))
        return false;
    core::RectangleF rectangle;
    if (!readMember(node, "x", rectangle.x) || !readMember(node, "y", rectangle.y) ||
        !readMember(node, "width", rectangle.width) || !readMember(node, "height", rectangle.height))
        return false;
    out = rectangle;
    return true;
}

} // namespace vemo::system::config
