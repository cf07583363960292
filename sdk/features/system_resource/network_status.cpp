#include "features/system_resource/network_status.h"

#include "core/json_record.h"

using vemo::features::system_resource::NetworkStatus;

VEMO_JSON_RECORD(NetworkStatus, member("networkstatus", &NetworkStatus::status))
