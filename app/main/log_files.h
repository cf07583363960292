// The program's log files: "<data folder>/log/PD.<yyyymmdd>/" holds one file
// per start, named from the local start time and the steady clock; day folders
// older than the kept number of days go at start-up. GUI thread.
#pragma once

#include "system/util/file_log_appender.h"
#include "system/util/log_manager.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>

namespace vemo::kairon::pilot_deck {

constexpr int keptLogDays = 15;

// "PD.20230527".
QString logDayFolderName(const QDate& day);
// "20230527_142501.000042.log": the steady reading modulo 1,000,000.
QString logFileName(const QDateTime& start, std::int64_t steadyMicroseconds);
// Deletes the "PD.<8 digits>" folders dated before today minus days.
void removeExpiredLogFolders(const QString& logFolder, const QDate& today, int days);

// Makes the folders, prunes them and adds a file appender (info and above, UTF-8
// byte-order mark) to the manager; null when a folder cannot be made.
std::shared_ptr<system::util::FileLogAppender> setupFileLogging(const QString& dataFolder, const QDateTime& now,
                                                                 std::int64_t steadyMicroseconds,
                                                                 system::util::LogManager& manager);

} // namespace vemo::kairon::pilot_deck
