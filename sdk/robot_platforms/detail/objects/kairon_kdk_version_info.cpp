/*
 * Gives the version record two JSON forms: a full one with both members, and a REST form that is
 * the bare string, so a value decoded from REST keeps the default timestamp of 0.
 */
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"

#include "system/codec/json_record.h"

using vemo::robot_platforms::detail::objects::KaironKdkVersionInfo;

VEMO_JSON_RECORD(KaironKdkVersionInfo,
                 member("timestamp", &KaironKdkVersionInfo::timestamp, timestampAsUInt),
                 member("kdk_version", &KaironKdkVersionInfo::kdk_version))

Json::Value vemo::core::RestJsonCodec<KaironKdkVersionInfo>::encode(const KaironKdkVersionInfo& version)
{
    return Json::Value(version.kdk_version);
}

KaironKdkVersionInfo vemo::core::RestJsonCodec<KaironKdkVersionInfo>::decode(const Json::Value& json)
{
    KaironKdkVersionInfo version;
    version.kdk_version = json.asString();
    return version;
}
