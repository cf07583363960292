/*
 * Converts audit records to JSON text and back. Reading goes through parsing, a check of the
 * root's shape and decoding of each element; the first stage to fail sets the error.
 */
#include "tools/audit_log/audit_log_file.h"

#include "system/util/json_text.h"

#include <QtGlobal>

#include <json/json.h>

#include <exception>

namespace vemo::kairon::pilot_deck::log_view {

std::string auditLogFileText(const AuditRecords& records)
{
    Json::Value list(Json::arrayValue);
    for (const auto& record : records) list.append(core::toJson(record));
    return system::util::styledJsonText(list);
}

AuditLogLoad readAuditLogFile(const std::string& bytes)
{
    AuditLogLoad load;
    Json::Value root;
    if (!system::util::parseJsonText(bytes, root, &load.details)) {
        // The macro only marks the text for translation and yields the literal itself, so the
        // stored pointer stays valid.
        load.error = QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnAuditLogForm", "failed to parse data");
        return load;
    }
    // Only an array holds records; an object's members are no records either.
    bool read = !root.isObject() || root.empty();
    try {
        // An empty object or a bare value that parsed skips this loop and ends as the empty-file
        // error.
        if (read && root.isArray()) {
            for (const Json::Value& element : root)
                load.records.push_back(core::fromJson<features::system_resource::OperationAuditLog>(element));
        }
    } catch (const std::exception& e) {
        load.details = e.what();
        read = false;
    }
    if (!read) {
        // Loading is all or nothing: if the third record throws, the two already decoded are
        // dropped.
        load.records.clear();
        load.error =
            QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnAuditLogForm", "failed to deserialize data");
        return load;
    }
    if (load.records.empty())
        load.error =
            QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::log_view::NrvnAuditLogForm", "failed to load file: empty file");
    return load;
}

} // namespace vemo::kairon::pilot_deck::log_view
