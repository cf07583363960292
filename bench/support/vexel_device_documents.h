// Two device configuration documents of about 1 MB for the compare benchmarks:
// sections of sensor-like records (numbers, reals, texts, booleans, lists),
// the right one differing from the left in three leaves.
#pragma once

#include <json/json.h>

#include <string>

namespace pilotdeck::bench {

struct VexelDeviceDocuments {
    VexelDeviceDocuments();

    Json::Value left;
    Json::Value right;
    std::string leftText;  // compact, as the device sends it; at least 1 MB
};

} // namespace pilotdeck::bench
