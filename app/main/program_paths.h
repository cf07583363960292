// Where the program's files live. The program folder is the executable's (the
// working folder is set to it); the data folder holds data.db, log/, temp/ and
// user-installed plugins/. The data folder is the program folder when that
// folder is writable (a build tree or a copied folder), else the per-user
// application-data folder; PILOTDECK_DATA_DIR forces it. GUI thread.
#pragma once

#include <QString>

namespace vemo::system::util {
class Logger;
} // namespace vemo::system::util

namespace vemo::kairon::pilot_deck {

// What locking "<folder>/auth.trying" gave.
enum class LockOutcome { locked, permissionDenied, otherFailure };

struct ProgramPaths {
    QString programFolder;
    QString dataFolder;
};

// Locks and at once unlocks the probe file, waiting at most 1000 ms.
LockOutcome probeWriteAccess(const QString& folder);

// forced: PILOTDECK_DATA_DIR or a test's folder, used as given when not empty.
// perUserFolder: taken on a permission error (made 0700 when missing).
ProgramPaths chooseProgramPaths(const QString& programFolder, LockOutcome outcome, const QString& forced,
                                const QString& perUserFolder);

// Says where the data folder went when the program folder could not hold it:
// at info level, as an installed program's folder is read-only by design; a
// warning when the data folder could not be made.
void logDataFolderChoice(const system::util::Logger& log, LockOutcome outcome, const ProgramPaths& paths);

// The environment's forced data folder; empty when PILOTDECK_DATA_DIR is unset.
QString forcedDataFolder();
// QStandardPaths' application-data folder of this user.
QString perUserDataFolder();

} // namespace vemo::kairon::pilot_deck
