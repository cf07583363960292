/*
 * Writes pose pairs and string maps as JSON objects and reads the replies that carry their result
 * in a "code" member.
 */
#include "robot_platforms/detail/kairon_json_converters.h"

#include "core/action_status.h"
#include "core/pose.h"

#include <stdexcept>

namespace vemo::robot_platforms::detail {

Json::Value toJsonPosePair(const PosePair& poses)
{
    Json::Value out;
    out["first"] = core::toJson(poses.first);
    out["second"] = core::toJson(poses.second);
    return out;
}

Json::Value toJsonStringMap(const StringMap& entries)
{
    Json::Value out;
    // The first assignment turns the null value into an object.
    for (const auto& entry : entries)
        out[entry.first] = entry.second;
    return out;
}

void KaironBoolReply::decode(const Json::Value& json, bool& value) const
{
    // {"code": 3} gives true, {"code": 0} and {"code": null} give false, and a bare 1 throws
    // because JsonCpp does not count a number as a bool.
    if (json.isBool())
        value = json.asBool();
    else if (json.isObject())
        value = core::memberOrNull(json, "code").asInt() != 0;
    else
        throw std::invalid_argument("value");
}

void KaironStatusReply::decode(const Json::Value& json, core::ActionStatus& status) const
{
    if (!json.isObject())
        throw std::invalid_argument("value");
    status = static_cast<core::ActionStatus>(core::memberOrNull(json, "code").asInt());
}

} // namespace vemo::robot_platforms::detail
