#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"

#include "core/json_record.h"

using vemo::robot_platforms::detail::objects::KaironKdkVersionInfo;

VEMO_JSON_RECORD(KaironKdkVersionInfo,
                 member("timestamp", &KaironKdkVersionInfo::timestamp, timestampAsUInt),
                 member("kdk_version", &KaironKdkVersionInfo::kdk_version))
