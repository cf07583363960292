#include "robot_platforms/detail/kairon_json_converters.h"

#include "core/pose.h"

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

bool KaironJsonEntry<bool>::decode(const Json::Value& json)
{
    if (json.isBool())
        return json.asBool();
    if (json.isObject()) {
        static const char key[] = "code";
        const Json::Value* code = json.find(key, key + sizeof key - 1);
        return (code != nullptr ? *code : Json::Value::nullSingleton()).asInt() != 0;
    }
    throw std::invalid_argument("value");
}

} // namespace vemo::robot_platforms::detail
