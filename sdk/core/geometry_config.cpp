/*
 * Reads poses and rectangles from configuration nodes and writes them back as JSON objects. Each
 * parser checks the node's shape, fills a local value member by member, and assigns the caller's
 * target only after the last member was accepted, so a refusal halfway leaves no mixed result.
 */
#include "core/geometry_config.h"

#include "system/codec/json_codec.h"
#include "system/config/config_parsers.h"

#include <string>

namespace vemo::core {

namespace {

bool checkGeometryNode(const Json::Value& node, const char* what)
{
    // Null passes as an object without members, so a null pose node parses successfully to all
    // zeros.
    if (node.isNull() || node.isObject())
        return true;
    return system::config::reportParseError(node, "Failed to parse %s: config node is not a JSON object", what);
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
    // The JSON type decides, not the content: the string "1.5" is refused although it spells a
    // number.
    if (!member->isNumeric() && !member->isBool())
        return system::config::detail::reportNotANumber(*member);
    if (member->isBool()) {
        out = member->asBool() ? 1 : 0;
        return true;
    }
    if (!system::config::detail::numberFromJson(*member, out))
        return system::config::detail::reportOutOfRange(*member);
    return true;
}

} // namespace

bool parseConfigPose(const Json::Value& node, Pose& out)
{
    Pose pose;
    if (!checkGeometryNode(node, "pose"))
        return false;
    if (!readMember(node, "x", pose.x) || !readMember(node, "y", pose.y) || !readMember(node, "z", pose.z) ||
        !readMember(node, "yaw", pose.yaw) || !readMember(node, "pitch", pose.pitch) ||
        !readMember(node, "roll", pose.roll))
        return false;
    out = pose;
    return true;
}

bool parseConfigRectangle(const Json::Value& node, RectangleF& out)
{
    if (!checkGeometryNode(node, "rectangle"))
        return false;
    // The size has no default, so a null node stops here. Only presence is tested: an explicit
    // null width passes and then reads 0 below.
    if (!node.isMember("width") || !node.isMember("height"))
        return false;
    RectangleF rectangle;
    if (!readMember(node, "x", rectangle.x) || !readMember(node, "y", rectangle.y) ||
        !readMember(node, "width", rectangle.width) || !readMember(node, "height", rectangle.height))
        return false;
    out = rectangle;
    return true;
}

// Writes all six members, zeros included, under the same keys that parseConfigPose reads.
Json::Value toConfigJson(const Pose& pose)
{
    Json::Value node(Json::objectValue);
    node["x"] = pose.x;
    node["y"] = pose.y;
    node["z"] = pose.z;
    node["yaw"] = pose.yaw;
    node["pitch"] = pose.pitch;
    node["roll"] = pose.roll;
    return node;
}

Json::Value detail::toConfigJson(const RectangleF& rectangle)
{
    Json::Value node(Json::objectValue);
    node["x"] = jsonNumber(rectangle.x);
    node["y"] = jsonNumber(rectangle.y);
    node["width"] = jsonNumber(rectangle.width);
    node["height"] = jsonNumber(rectangle.height);
    return node;
}

} // namespace vemo::core
