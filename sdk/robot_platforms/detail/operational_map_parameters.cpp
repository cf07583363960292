/*
 * Reads the operational map's filter settings from the robot's configuration text and holds them
 * to limits. fromRobotConfig starts from the defaults and overwrites just the keys it finds;
 * bounded then returns an adjusted copy for one map's diagonal. Reading does not apply the limits,
 * so a caller needs bounded before filtering with the values.
 */
#include "robot_platforms/detail/operational_map_parameters.h"

#include "system/codec/json_record.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"

#include <cmath>
#include <type_traits>

namespace vemo::robot_platforms::detail {

namespace {

const system::util::Logger& mapParametersLogger()
{
    // Built on first use; C++ makes that initialisation happen once even when threads arrive
    // together.
    static const system::util::Logger instance("vemo.robot_platforms.detail.OperationalMapParameters");
    return instance;
}

// The object member `key` of `json`, or nullptr.
const Json::Value* objectMember(const Json::Value& json, const char* key)
{
    const Json::Value* member = json.isObject() ? core::findMember(json, key) : nullptr;
    return member != nullptr && member->isObject() ? member : nullptr;
}

// A present key replaces `value` when JsonCpp can convert it to `type`
// (integers: reals truncated; either: true 1, false and null 0).
template <typename T>
void readKey(const Json::Value& parameters, const char* key, Json::ValueType type, const char* expected, T& value)
{
    const Json::Value* member = core::findMember(parameters, key);
    if (member == nullptr)
        return;
    // Tested before converting so that the error names the key. An integer key of 2.7 passes and
    // becomes 2; the string "2" throws.
    if (!member->isConvertibleTo(type))
        throw ParseInvalidException(std::string(key) + " is not " + expected);
    if constexpr (std::is_same_v<T, int32_t>)
        value = member->asInt();
    else
        value = static_cast<float>(member->asDouble());
}

float boundedRadius(const char* name, float radius, float fallback, float diagonal)
{
    // Must come before the cap: NaN compares false with everything and would pass it, and infinity
    // is to become the fallback, not the diagonal.
    if (!std::isfinite(radius)) {
        mapParametersLogger().warn("operational map: %s is not finite, %g used", name, static_cast<double>(fallback));
        return fallback;
    }
    // A diagonal that is not finite switches the cap off. With a diagonal of 10, a radius of 12
    // becomes 10, while -1 stays, which keeps the force purge disabled.
    if (std::isfinite(diagonal) && radius > diagonal) {
        mapParametersLogger().warn("operational map: %s %g m capped at the map diagonal %g m", name, static_cast<double>(radius),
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
    readKey(*filter, "map_filter_window_size", Json::intValue, "a 32-bit integer", parameters.windowSize);
    readKey(*filter, "map_filter_expand_radius", Json::realValue, "a number", parameters.expandRadius);
    readKey(*filter, "map_filter_force_purge_radius", Json::realValue, "a number", parameters.forcePurgeRadius);
    return parameters;
}

OperationalMapParameters OperationalMapParameters::bounded(float diagonal) const
{
    const OperationalMapParameters defaults;
    OperationalMapParameters result = *this;
    // Only the upper end is clamped: 20 becomes 9, while 0 and -3 stay as they are and reach the
    // warning below.
    if (result.windowSize > maxWindowSize) {
        mapParametersLogger().warn("operational map: window size %d clamped to %d", result.windowSize, maxWindowSize);
        result.windowSize = maxWindowSize;
    }
    // The sign needs its own test, since -3 % 2 is -1 in C++ and would not count as even.
    if (result.windowSize < 0 || result.windowSize % 2 == 0)
        mapParametersLogger().warn("operational map: window size %d is even or negative, the tracks' band is not filtered",
                      result.windowSize);
    result.expandRadius = boundedRadius("expand radius", result.expandRadius, defaults.expandRadius, diagonal);
    result.forcePurgeRadius =
        boundedRadius("force-purge radius", result.forcePurgeRadius, defaults.forcePurgeRadius, diagonal);
    return result;
}

} // namespace vemo::robot_platforms::detail
