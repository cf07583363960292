/*
 * Ties the JSON keys of a weighted pose to its members.
 */
#include "core/weighted_pose.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::WeightedPose,
                 member("pose", &WeightedPose::pose),
                 member("weight", &WeightedPose::weight))
