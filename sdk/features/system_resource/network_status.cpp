/*
 * Puts the whole name/value map under the single JSON member "networkstatus".
 */
#include "features/system_resource/network_status.h"

#include "system/codec/json_record.h"

using vemo::features::system_resource::NetworkStatus;

VEMO_JSON_RECORD(NetworkStatus, member("networkstatus", &NetworkStatus::status))
