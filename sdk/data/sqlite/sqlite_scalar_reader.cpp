/*
 * Reports how many rows a write changed by asking the connection, not by storing a count.
 */
#include "data/sqlite/sqlite_scalar_reader.h"

#include "data/sqlite/sqlite_connection.h"
#include "data/sqlite/sqlite_query.h"

#include <sqlite3.h>

namespace vemo::data::sqlite {

boost::shared_ptr<SqliteScalarReader> SqliteScalarReader::create(const boost::shared_ptr<SqliteQuery>& query) {
    return boost::shared_ptr<SqliteScalarReader>(new SqliteScalarReader(query));
}

SqliteScalarReader::SqliteScalarReader(const boost::shared_ptr<SqliteQuery>& query) : query_(query) {}

int SqliteScalarReader::affectedRows() const {
    sqlite3* handle = query_->sqliteConnection()->handle();
    // SQLite counts the latest completed INSERT, UPDATE or DELETE, so read this before another
    // write; -1 means closed.
    return handle ? sqlite3_changes(handle) : -1;
}

} // namespace vemo::data::sqlite
