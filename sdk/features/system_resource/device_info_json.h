// JSON form of the robot's device identity: one member per field.
#pragma once

#include "system/codec/json_codec.h"
#include "features/system_resource/device_info.h"

VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::DeviceInfo)
