// The filter parameters of the operational map as the robot configures them,
// and their bounds. The location provider reads them from the robot
// configuration text for every kind-60 map read; pure apart from the warnings
// logged, any thread.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::detail {

struct OperationalMapParameters {
    // Half window: the window is (2 × windowSize + 1) cells square.
    int32_t windowSize = 1;
    // Metres from a track that are filtered, and that are set to 127 (none
    // when 0 or below).
    float expandRadius = 0.8f;
    float forcePurgeRadius = -1.0f;

    // Largest half window a robot may ask for: the largest odd value up to ten,
    // so that a clamped window still filters.
    static constexpr int32_t maxWindowSize = 9;

    // Reads "mapping" / "operational_map_filter_parameters" of the configuration
    // text; any other shape keeps every default, an absent key its own. A
    // present key of the wrong JSON type (or a window outside 32 bits) throws
    // ParseInvalidException naming the key. The text itself is never logged.
    static OperationalMapParameters fromRobotConfig(const std::string& text);

    // The values held to what one filter run may cost on a map of this diagonal
    // (metres): the window clamped to maxWindowSize, non-finite radii back to
    // their defaults, radii capped at the diagonal. Each change, and a window
    // that filters nothing (even or negative), is logged as a warning.
    OperationalMapParameters bounded(float diagonal) const;
};

} // namespace vemo::robot_platforms::detail
