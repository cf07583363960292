/*
 * Maps a dock's pose, length and name to JSON, the pose nested.
 */
#include "core/home_desc.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::HomeDesc,
                 member("pose", &HomeDesc::pose),
                 member("length", &HomeDesc::length),
                 member("name", &HomeDesc::name))
