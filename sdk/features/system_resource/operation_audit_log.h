// One entry of the robot's operation audit log, as the audit-log viewer lists
// it. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <string>

namespace vemo::features::system_resource {

struct OperationAuditLog {
    uint64_t timestamp = 0;  // travels as its low 32 bits
    std::string peer_ip;
    int32_t level = 0;
    std::string source;
    std::string content;
    std::string timestampstr;  // the same moment as the robot formats it
};

} // namespace vemo::features::system_resource

VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::OperationAuditLog)
