/*
 * Reads one scan sector or a list of them, taking the size before the start because the start's
 * default depends on it.
 */
#include "vexel_cfg_tool/model/device_config_readers.h"

#include "system/config/config_parsers.h"

namespace vemo::kairon::pilot_deck {

namespace {
constexpr double fullTurn = 6.283185307179586;
} // namespace

bool parseLidarAperture(const Json::Value& node, LidarAperture& out)
{
    using system::config::parseConfigField;
    if (!parseConfigField("size", node, out.size, fullTurn))
        return false;
    // isMember is asked of objects alone because JsonCpp raises an error for an array or a number.
    if (node.isObject() && node.isMember("start"))
        return parseConfigField("start", node, out.start);
    out.start = out.size * -0.5;
    return true;
}

bool parseLidarApertureList(const Json::Value& node, std::vector<LidarAperture>& out)
{
    return system::config::parseConfigArrayWith(parseLidarAperture, node, out);
}

} // namespace vemo::kairon::pilot_deck
