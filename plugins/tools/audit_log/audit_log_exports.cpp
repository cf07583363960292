// The five exports of the audit log's library.
#include "framework/plugin_export_definitions.h"
#include "tools/audit_log/audit_log_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::log_view::AuditLogPlugin, "pilotdeck.plugin.audit_log",
                         "Kairon Audit Log")
