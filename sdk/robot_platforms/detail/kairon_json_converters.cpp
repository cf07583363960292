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
    for (const auto& entry : entries)
        out[entry.first] = entry.second;
    return out;
}

namespace {

// The "code" member of an object reply, null when absent.
const Json::Value& codeOf(const Json::Value& json)
{
    static const char key[] = "code";
    const Json::Value* code = json.find(key, key + sizeof key - 1);
    return code != nullptr ? *code : Json::Value::nullSingleton();
}

} // namespace

bool KaironJsonEntry<bool>::decode(const Json::Value& json)
{
    if (json.isBool())
        return json.asBool();
    if (json.isObject())
        return codeOf(json).asInt() != 0;
    throw std::invalid_argument("value");
}

core::ActionStatus KaironJsonEntry<core::ActionStatus>::decode(const Json::Value& json)
{
    if (!json.isObject())
        throw std::invalid_argument("value");
    return static_cast<core::ActionStatus>(codeOf(json).asInt());
}

} // namespace vemo::robot_platforms::detail
