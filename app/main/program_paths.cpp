/*
 * Chooses the data folder by actually taking a lock file in the program folder. The outcome feeds
 * chooseProgramPaths, which also creates a missing folder; logDataFolderChoice reports separately,
 * because the log files themselves live in the chosen folder.
 */
#include "main/program_paths.h"

#include "system/util/logger.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

namespace vemo::kairon::pilot_deck {

LockOutcome probeWriteAccess(const QString& folder)
{
    QLockFile lock(folder + "/auth.trying");
    if (lock.tryLock(1000)) {
        lock.unlock();
        return LockOutcome::locked;
    }
    // A lock still held by another process after the wait counts as otherFailure, which keeps the
    // program folder.
    return lock.error() == QLockFile::PermissionError ? LockOutcome::permissionDenied : LockOutcome::otherFailure;
}

ProgramPaths chooseProgramPaths(const QString& programFolder, LockOutcome outcome, const QString& forced,
                                const QString& perUserFolder)
{
    ProgramPaths paths{programFolder, programFolder};
    if (!forced.isEmpty()) {
        // A relative folder is resolved against the working folder.
        paths.dataFolder = QDir(forced).absolutePath();
    } else if (outcome == LockOutcome::permissionDenied) {
        paths.dataFolder = perUserFolder;
    }
    // mkpath also succeeds for an existing folder, so exists() is tested first to leave such a
    // folder's permissions alone.
    if (!QDir(paths.dataFolder).exists() && QDir().mkpath(paths.dataFolder)) {
        QFile::setPermissions(paths.dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return paths;
}

void logDataFolderChoice(const system::util::Logger& log, LockOutcome outcome, const ProgramPaths& paths)
{
    const QByteArray folder = paths.dataFolder.toUtf8();
    if (!QDir(paths.dataFolder).exists())
        log.warn("the data folder %s cannot be made", folder.constData());
    else if (outcome == LockOutcome::permissionDenied)
        log.info("the program folder is not writable; using the data folder %s", folder.constData());
}

QString forcedDataFolder()
{
    return qEnvironmentVariable("PILOTDECK_DATA_DIR");
}

QString perUserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace vemo::kairon::pilot_deck
