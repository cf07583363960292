/*
 * Binds the six pose fields to JSON keys of the same names, position and angles side by side.
 */
#include "core/pose.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::Pose,
                 member("x", &Pose::x),
                 member("y", &Pose::y),
                 member("z", &Pose::z),
                 member("yaw", &Pose::yaw),
                 member("pitch", &Pose::pitch),
                 member("roll", &Pose::roll))
