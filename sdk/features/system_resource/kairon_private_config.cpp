/*
 * Converts a private configuration entry to JSON and back; the type travels as an integer and the
 * content as raw JSON.
 */
#include "features/system_resource/kairon_private_config.h"

#include "system/codec/json_record.h"

using vemo::features::system_resource::KaironPrivateConfig;

VEMO_JSON_RECORD(KaironPrivateConfig,
                 member("type", &KaironPrivateConfig::type, enumAsInt),
                 member("id", &KaironPrivateConfig::id),
                 member("config", &KaironPrivateConfig::config))
