/*
 * Converts the health report to JSON and back through one member table, with the error list nested
 * inside it.
 */
#include "features/system_resource/base_health_info.h"

#include "system/codec/json_value_rules.h"

using vemo::features::system_resource::BaseHealthInfo;

// The error list travels under the singular key "baseError". The four optional flags stay unset
// when their keys are absent, so "not reported" differs from false.
VEMO_JSON_RECORD(BaseHealthInfo,
                 member("hasWarning", &BaseHealthInfo::hasWarning),
                 member("hasError", &BaseHealthInfo::hasError),
                 member("hasFatal", &BaseHealthInfo::hasFatal),
                 member("baseError", &BaseHealthInfo::errors),
                 member("hasSystemEmergencyStop", &BaseHealthInfo::hasSystemEmergencyStop, wheneverPresent),
                 member("hasLidarDisconnected", &BaseHealthInfo::hasLidarDisconnected, wheneverPresent),
                 member("hasKdkDisconnected", &BaseHealthInfo::hasKdkDisconnected, wheneverPresent),
                 member("hasDepthCameraDisconnected", &BaseHealthInfo::hasDepthCameraDisconnected, wheneverPresent))
