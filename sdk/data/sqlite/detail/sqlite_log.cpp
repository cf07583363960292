/*
 * Hands out one shared logger, built on first use; C++ makes that initialisation thread-safe.
 */
#include "data/sqlite/detail/sqlite_log.h"

namespace vemo::data::sqlite::detail {

const system::util::Logger& sqliteLog() {
    static const system::util::Logger logger("vemo.data.sqlite.SqliteConnection");
    return logger;
}

} // namespace vemo::data::sqlite::detail
