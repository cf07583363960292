/*
 * Reads and writes key/value text in one SQLite table: each call prepares its own statement
 * through the base's table(), and firstText or changedRows runs it. The list calls loop over the
 * single-key ones and stop at the first failure, so keys handled before it stay changed.
 */
#include "services/config_manager_service.h"

#include "host_api/services/config_value_text.h"

namespace vemo::kairon::pilot_deck {

ConfigManagerService::ConfigManagerService()
    : TableService("Data Connection Pool", "pd_config", "(key VARCHAR(255) PRIMARY KEY, value TEXT)")
{
}

boost::optional<QString> ConfigManagerService::getValue(const QString& key)
{
    const auto text = detail::firstText(table().statement("SELECT value FROM " + table().name() + " WHERE key=?", key));
    if (!text) return boost::none;
    return QString::fromStdString(*text);
}

bool ConfigManagerService::setValue(const QString& key, const boost::any& value)
{
    const auto text = configValueToText(value);
    // A value with no text form fails before any SQL is prepared.
    if (!text) return false;
    const auto statement =
        table().statement("REPLACE INTO " + table().name() + " (key, value) VALUES (?, ?)", key, *text);
    return detail::changedRows(statement) == 1;
}

bool ConfigManagerService::removeValue(const QString& key)
{
    // Deleting a key that is not there changes 0 rows and so gives false, which also ends
    // removeValues at that key.
    return detail::changedRows(table().statement("DELETE FROM " + table().name() + " WHERE key=?", key)) == 1;
}

std::map<QString, boost::optional<QString>> ConfigManagerService::getValues(const std::vector<QString>& keys)
{
    std::map<QString, boost::optional<QString>> values;
    for (const QString& key : keys) {
        // A repeated key is read once; a key without a row stays in the result as none.
        const auto [entry, inserted] = values.try_emplace(key);
        if (inserted) entry->second = getValue(key);
    }
    return values;
}

bool ConfigManagerService::setValues(const std::vector<QString>& keys, const std::vector<boost::any>& values)
{
    // Too few values fail before anything is written; surplus values are ignored.
    if (values.size() < keys.size()) return false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!setValue(keys[i], values[i])) return false;
    }
    return true;
}

bool ConfigManagerService::removeValues(const std::vector<QString>& keys)
{
    for (const QString& key : keys) {
        if (!removeValue(key)) return false;
    }
    return true;
}

} // namespace vemo::kairon::pilot_deck
