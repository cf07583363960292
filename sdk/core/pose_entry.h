// A pose with a meaning: a point of interest or home dock with its name, tags,
// flags and metadata, and the id-keyed map of them that robots report. Plain
// values, any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/metadata.h"
#include "core/pose.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vemo::core {

struct PoseEntry {
    std::string name;
    std::vector<std::string> tags;
    Pose pose;
    uint8_t flags = 0;
    Metadata metadata;
};

inline bool operator==(const PoseEntry& a, const PoseEntry& b)
{
    return a.name == b.name && a.tags == b.tags && a.pose == b.pose && a.flags == b.flags && a.metadata == b.metadata;
}
inline bool operator!=(const PoseEntry& a, const PoseEntry& b) { return !(a == b); }

// Keyed by the point's id.
using PoseEntryMap = std::map<std::string, PoseEntry>;

} // namespace vemo::core

// "flags" keeps the low 8 bits of the integer.
VEMO_DECLARE_JSON_CODEC(vemo::core::PoseEntry)
// {"payload": {id: entry, ...}}; an empty map writes "payload": null.
VEMO_DECLARE_JSON_CODEC(vemo::core::PoseEntryMap)
