// JSON form of a laser scan: the pose's "x", "y", "yaw" when the scan has one,
// the points as a blob of 12-byte records under "laser_points", and "timestamp"
// as its low 32 bits. A null handle encodes as null.
#pragma once

#include "system/codec/json_codec.h"
#include "features/system_resource/laser_scan.h"

// Decoding always gives a scan with a pose; a "laser_points" blob that is
// missing or not whole records is refused with std::invalid_argument("value").
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::LaserScan)
