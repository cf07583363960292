// The settings read before the database opens: the local database's user name
// and password, in "startup.ini" of the data folder (owner-only). A missing
// file or key gets the program's default, which is then written there. Never
// logged. GUI thread.
#pragma once

#include "data/sqlite/sqlite_credentials.h"

#include <QString>

namespace vemo::kairon::pilot_deck {

data::sqlite::SqliteCredentials readDatabaseCredentials(const QString& dataFolder);

} // namespace vemo::kairon::pilot_deck
