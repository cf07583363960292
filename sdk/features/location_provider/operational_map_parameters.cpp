/*
 * Reads the map filter's window size and two radii from JSON text and limits them for a given map.
 * fromRobotConfig starts from the defaults and overwrites only the keys it finds: text that does
 * not parse or lacks the nested objects leaves the defaults, while a value of the wrong type
 * throws. bounded() is a separate step on a copy, because its cap on the radii needs the map's
 * diagonal, which the configuration text does not supply.
 */
#include "features/location_provider/operational_map_parameters.h"

#include "core/json_record.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"

#include <cmath>

namespace vemo::features::location_provider {

namespace {

const system::util::Logger& logger()
{
    static const system::util::Logger instance("vemo.features.location_provider.OperationalMapParameters");
    return instance;
}

// The object member `key` of `json`, or nullptr.
const Json::Value* objectMember(const Json::Value& json, const char* key)
{
    const Json::Value* member = json.isObject() ? core::findMember(json, key) : nullptr;
    return member != nullptr && member->isObject() ? member : nullptr;
}

// JSON integers as they are, reals truncated, true 1, false and null 0.
void readWindow(const Json::Value& parameters, const char* key, int32_t& value)
{
    // An absent key keeps the default already in value, whereas a present null overwrites it with
    // 0. A real such as 3.9 becomes 3.
    const Json::Value* member = core::findMember(parameters, key);
    if (member == nullptr)
        return;
    // Tested before asInt() so that a string or 3000000000 ends in ParseInvalidException naming
    // the key, not in jsoncpp's own error.
    if (!member->isConvertibleTo(Json::intValue))
        throw robot_platforms::ParseInvalidException(std::string(key) + " is not a 32-bit integer");
    value = member->asInt();
}

void readRadius(const Json::Value& parameters, const char* key, float& value)
{
    const Json::Value* member = core::findMember(parameters, key);
    if (member == nullptr)
        return;
    // null and booleans pass this test too and give 0 or 1; strings, arrays and objects throw.
    if (!member->isConvertibleTo(Json::realValue))
        throw robot_platforms::ParseInvalidException(std::string(key) + " is not a number");
    value = static_cast<float>(member->asDouble());
}

// Gives fallback for NaN or infinity, otherwise the smaller of radius and diagonal: 50 on a 20 m
// diagonal becomes 20, while 5 stays 5. The fallback itself is not capped, and a negative radius
// passes unchanged.
float boundedRadius(const char* name, float radius, float fallback, float diagonal)
{
    if (!std::isfinite(radius)) {
        logger().warn("operational map: %s is not finite, %g used", name, static_cast<double>(fallback));
        return fallback;
    }
    // A diagonal that is not finite switches the cap off.
    if (std::isfinite(diagonal) && radius > diagonal) {
        logger().warn("operational map: %s %g m capped at the map diagonal %g m", name, static_cast<double>(radius),
                      static_cast<double>(diagonal));
        return diagonal;
    }
    return radius;
}

} // namespace

OperationalMapParameters OperationalMapParameters::fromRobotConfig(const std::string& text)
{
    OperationalMapParameters parameters;
    Json::Value root;
    if (!system::util::parseJsonText(text, root))
        return parameters;
    const Json::Value* mapping = objectMember(root, "mapping");
    const Json::Value* filter = mapping ? objectMember(*mapping, "operational_map_filter_parameters") : nullptr;
    if (filter == nullptr)
        return parameters;
    readWindow(*filter, "map_filter_window_size", parameters.windowSize);
    readRadius(*filter, "map_filter_expand_radius", parameters.expandRadius);
    readRadius(*filter, "map_filter_force_purge_radius", parameters.forcePurgeRadius);
    return parameters;
}

OperationalMapParameters OperationalMapParameters::bounded(float diagonal) const
{
    const OperationalMapParameters defaults;
    OperationalMapParameters result = *this;
    if (result.windowSize > maxWindowSize) {
        logger().warn("operational map: window size %d clamped to %d", result.windowSize, maxWindowSize);
        result.windowSize = maxWindowSize;
    }
    // Runs after the clamp, so it judges the size that is returned. The sign needs its own test
    // because -3 % 2 is -1 in C++, not 0. The size is only reported here, not altered.
    if (result.windowSize < 0 || result.windowSize % 2 == 0)
        logger().warn("operational map: window size %d is even or negative, the tracks' band is not filtered",
                      result.windowSize);
    result.expandRadius = boundedRadius("expand radius", result.expandRadius, defaults.expandRadius, diagonal);
    result.forcePurgeRadius =
        boundedRadius("force-purge radius", result.forcePurgeRadius, defaults.forcePurgeRadius, diagonal);
    return result;
}

} // namespace vemo::features::location_provider
