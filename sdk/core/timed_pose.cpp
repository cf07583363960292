#include "core/timed_pose.h"

#include "core/json_record.h"

VEMO_JSON_RECORD(vemo::core::TimedPose,
                 member("pose", &TimedPose::pose),
                 member("timestamp", &TimedPose::timestamp))
