/*
 * Ties the JSON keys of a timed pose to its members.
 */
#include "core/timed_pose.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::TimedPose,
                 member("pose", &TimedPose::pose),
                 member("timestamp", &TimedPose::timestamp))
