// The version a feature implementation reports with its id and description.
// Plain value.
#pragma once

#include <cstdint>

namespace vemo::core {

struct FeatureVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t revision = 0;

    bool operator==(const FeatureVersion& other) const
    {
        return major == other.major && minor == other.minor && revision == other.revision;
    }
};

} // namespace vemo::core
