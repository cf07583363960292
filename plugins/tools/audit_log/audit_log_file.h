// The audit log file: the records as one styled JSON array (JsonCpp's styled
// layout, UTF-8), each written by the record's own codec, so the timestamp
// keeps only its low 32 bits. Pure, any thread.
#pragma once

#include "features/system_resource/operation_audit_log.h"

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::log_view {

using AuditRecords = std::vector<features::system_resource::OperationAuditLog>;

std::string auditLogFileText(const AuditRecords& records);

struct AuditLogLoad {
    AuditRecords records;
    // Null on success: "failed to parse data", "failed to deserialize data"
    // or "failed to load file: empty file", untranslated, in the form's context.
    const char* error = nullptr;
    // The reader's or the record codec's own message, when there is one.
    std::string details;
};
// The bytes of a file, read as UTF-8.
AuditLogLoad readAuditLogFile(const std::string& bytes);

} // namespace vemo::kairon::pilot_deck::log_view
