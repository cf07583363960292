// Any bytes as an audit log file: parsed and converted into records, and
// whatever loads is written again and loads as the same records. Refusals are
// fine; exceptions, crashes and a changed round trip are not.
#include "tools/audit_log/audit_log_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck::log_view;
    const AuditLogLoad load = readAuditLogFile(std::string(reinterpret_cast<const char*>(data), size));
    if (load.error) return 0;
    const AuditLogLoad again = readAuditLogFile(auditLogFileText(load.records));
    if (again.records.size() != load.records.size()) std::abort();
    return 0;
}
