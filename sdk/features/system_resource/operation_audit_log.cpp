/*
 * Ties the fields of an audit entry to their JSON keys; the timestamp alone is given a rule of its
 * own.
 */
#include "features/system_resource/operation_audit_log.h"

#include "system/codec/json_record.h"

using vemo::features::system_resource::OperationAuditLog;

// timestampAsUInt cuts the 64-bit value, so 4294967297 (2^32 + 1) travels as 1.
VEMO_JSON_RECORD(OperationAuditLog,
                 member("timestamp", &OperationAuditLog::timestamp, timestampAsUInt),
                 member("peer_ip", &OperationAuditLog::peer_ip),
                 member("level", &OperationAuditLog::level),
                 member("source", &OperationAuditLog::source),
                 member("content", &OperationAuditLog::content),
                 member("timestampstr", &OperationAuditLog::timestampstr))
