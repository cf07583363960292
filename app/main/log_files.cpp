/*
 * Sets up one log file per program start and clears out old ones. Folder names carry the date in a
 * fixed form, and expiry is decided from that name alone, not from file times. Naming and pruning
 * are separate functions that take the time as an argument; setupFileLogging feeds them all from
 * the same moment.
 */
#include "main/log_files.h"

#include <QDir>
#include <QRegularExpression>

namespace vemo::kairon::pilot_deck {

QString logDayFolderName(const QDate& day)
{
    return QString::asprintf("PD.%04d%02d%02d", day.year(), day.month(), day.day());
}

QString logFileName(const QDateTime& start, std::int64_t steadyMicroseconds)
{
    const QDate day = start.date();
    const QTime time = start.time();
    // The remainder always fits the six digits: a reading of 12345678 gives ".345678".
    return QString::asprintf("%04d%02d%02d_%02d%02d%02d.%06u.log", day.year(), day.month(), day.day(), time.hour(),
                             time.minute(), time.second(), unsigned(steadyMicroseconds % 1000000));
}

void removeExpiredLogFolders(const QString& logFolder, const QDate& today, int days)
{
    const QDate cutoffDay = today.addDays(-days);
    // Written as yyyymmdd, dates compare as plain integers. For 27 May 2023 and 15 days the cutoff
    // is 20230512: that day's folder stays, 20230511 goes.
    const int cutoff = cutoffDay.year() * 10000 + cutoffDay.month() * 100 + cutoffDay.day();
    static const QRegularExpression digits("^[0-9]{8,8}$");
    QDir folder(logFolder);
    for (const QString& name : folder.entryList({"PD.*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Eleven characters are "PD." and eight digits; a folder such as "PD.old" is left alone.
        if (name.size() != 11 || !digits.match(name.right(8)).hasMatch()) continue;
        if (name.right(8).toInt() < cutoff) QDir(folder.filePath(name)).removeRecursively();
    }
}

std::shared_ptr<system::util::FileLogAppender> setupFileLogging(const QString& dataFolder, const QDateTime& now,
                                                                 std::int64_t steadyMicroseconds,
                                                                 system::util::LogManager& manager)
{
    const QString logFolder = QDir(dataFolder).absoluteFilePath("log");
    if (!QDir().mkpath(logFolder)) return nullptr;
    removeExpiredLogFolders(logFolder, now.date(), keptLogDays);
    const QString dayFolder = logFolder + "/" + logDayFolderName(now.date());
    if (!QDir().mkpath(dayFolder)) return nullptr;
    auto appender = std::make_shared<system::util::FileLogAppender>(
        (dayFolder + "/" + logFileName(now, steadyMicroseconds)).toStdWString(), system::util::LOG_LEVEL_INFO, true);
    manager.addAppender(appender);
    return appender;
}

} // namespace vemo::kairon::pilot_deck
