/*
 * Appends login attempts to a table and reads back the newest successful one for an account. Both
 * calls go through the base's table(), whose null statement without a connection turns into a
 * silent no-op or an empty result.
 */
#include "services/log_record_manager_service.h"

#include "data/i_data_reader.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck {

LogRecordManagerService::LogRecordManagerService()
    : TableService("Database Manager", "pd_login",
                   "(id INTEGER PRIMARY KEY AUTOINCREMENT, account VARCHAR(255) NOT NULL, time BIGINT NOT NULL, "
                   "log_success BOOL NOT NULL)")
{
}

void LogRecordManagerService::addLoginRecord(const QString& account, bool success)
{
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    const auto statement = table().statement(
        "INSERT INTO " + table().name() + " (account, time, log_success) VALUES (?, ?, ?)", account, now, success ? 1 : 0);
    // The row count is dropped, since the interface reports no failure.
    detail::changedRows(statement);
}

boost::optional<QDateTime> LogRecordManagerService::getLastLoginTime(const QString& account)
{
    if (account.isEmpty()) return boost::none;
    // Ordering by the growing id instead of time keeps the answer right after the clock is set
    // back. The BOOL column has numeric affinity, so '1' matches the stored integer 1.
    const auto query = table().statement("SELECT time FROM " + table().name() +
                                             " WHERE account=? AND log_success='1' ORDER BY id DESC LIMIT 1",
                                         account);
    const auto reader = query ? query->executeReader() : nullptr;
    std::int64_t time = 0;
    if (!reader || !reader->hasRow() || !reader->getInt64(0, time)) return boost::none;
    return QDateTime::fromMSecsSinceEpoch(time);
}

} // namespace vemo::kairon::pilot_deck
