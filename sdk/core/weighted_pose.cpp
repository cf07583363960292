#include "core/weighted_pose.h"

#include "core/json_record.h"

VEMO_JSON_RECORD(vemo::core::WeightedPose,
                 member("pose", &WeightedPose::pose),
                 member("weight", &WeightedPose::weight))
