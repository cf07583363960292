// Login attempts (account, time in ms since the epoch, success) in the table
// pd_login of data.db; records are only ever added. Created at start-up after
// the configuration service and found by ILogRecordManager. Runs on its
// callers' threads and takes no lock.
#pragma once

#include "services/detail/table_service.h"
#include "services/i_log_record_manager.h"

namespace vemo::kairon::pilot_deck {

class LogRecordManagerService : public detail::TableService<LogRecordManagerService, ILogRecordManager> {
public:
    LogRecordManagerService();

    void addLoginRecord(const QString& account, bool success) override;
    boost::optional<QDateTime> getLastLoginTime(const QString& account) override;
};

} // namespace vemo::kairon::pilot_deck
