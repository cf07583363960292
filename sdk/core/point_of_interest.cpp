/*
 * Defines the record of a point of interest and lets the (id, entry) pair reuse it. The pair
 * becomes a PointOfInterest before encoding and is taken apart after decoding, so both share one
 * set of keys.
 */
#include "core/point_of_interest.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::PointOfInterest,
                 member("id", &PointOfInterest::id),
                 member("pose_entry", &PointOfInterest::pose_entry))

using vemo::core::PointOfInterest;
using vemo::core::PoseEntryPair;

Json::Value vemo::core::JsonCodec<PoseEntryPair>::encode(const PoseEntryPair& value) {
    return toJson(PointOfInterest{value.first, value.second});
}

PoseEntryPair vemo::core::JsonCodec<PoseEntryPair>::decode(const Json::Value& json) {
    PointOfInterest point = fromJson<PointOfInterest>(json);
    return {std::move(point.id), std::move(point.pose_entry)};
}
