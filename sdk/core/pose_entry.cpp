/*
 * Defines the record of a pose entry, with its own converter for the flags, and hands the id-keyed
 * map to the payload map helpers, which use that record for each entry.
 */
#include "core/pose_entry.h"

#include "system/codec/json_payload_map.h"

using vemo::core::PoseEntry;
using vemo::core::PoseEntryMap;

namespace {

// An integer of which only the low byte is kept.
struct LowByte {
    Json::Value encode(uint8_t value) const { return Json::Value(static_cast<int32_t>(value)); }
    void decode(const Json::Value& json, uint8_t& value) const {
        // Wraps modulo 256 instead of refusing: 300 becomes 44 and -1 becomes 255. asInt still
        // throws for text or a number outside the int range.
        value = static_cast<uint8_t>(static_cast<uint32_t>(json.asInt()));
    }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

} // namespace

VEMO_JSON_RECORD(PoseEntry,
                 member("name", &PoseEntry::name),
                 member("tags", &PoseEntry::tags),
                 member("pose", &PoseEntry::pose),
                 member("flags", &PoseEntry::flags, LowByte{}),
                 member("metadata", &PoseEntry::metadata))

Json::Value vemo::core::JsonCodec<PoseEntryMap>::encode(const PoseEntryMap& value) {
    return encodePayloadMap(value);
}

PoseEntryMap vemo::core::JsonCodec<PoseEntryMap>::decode(const Json::Value& json) {
    return decodePayloadMap<PoseEntry>(json);
}
