/*
 * Owns one prepared statement and carries it from binding through execution to a reader. Executing
 * takes the first step at once, and executed_ remembers that the statement must be rewound before
 * the next bind. Readers hold the query and the query holds the connection, so the statement lives
 * until its last user is gone.
 */
#include "data/sqlite/sqlite_query.h"

#include "data/sqlite/sqlite_connection.h"
#include "data/sqlite/sqlite_reader.h"
#include "data/sqlite/sqlite_scalar_reader.h"

#include <sqlite3.h>

namespace vemo::data::sqlite {

boost::shared_ptr<SqliteQuery> SqliteQuery::create(const boost::shared_ptr<SqliteConnection>& connection,
                                                   const std::string& sql, sqlite3_stmt* statement) {
    return boost::shared_ptr<SqliteQuery>(new SqliteQuery(connection, sql, statement));
}

SqliteQuery::SqliteQuery(const boost::shared_ptr<SqliteConnection>& connection, const std::string& sql,
                         sqlite3_stmt* statement)
    : connection_(connection), sql_(sql), statement_(statement) {}

SqliteQuery::~SqliteQuery() {
    if (statement_) {
        // Runs before the connection_ member is released. If the connection was closed earlier,
        // SQLite keeps its handle alive until this call.
        sqlite3_finalize(statement_);
    }
}

std::string SqliteQuery::sql() const { return sql_; }

boost::shared_ptr<IDataConnection> SqliteQuery::connection() const { return connection_; }

std::vector<int> SqliteQuery::parameterTypes() const {
    std::vector<int> types;
    for (int i = 0; i < parameterCount(); ++i) {
        types.push_back(parameterType(i));
    }
    return types;
}

// A null statement counts zero parameters, so readyToBind refuses every index and no bind reaches
// SQLite with it.
int SqliteQuery::parameterCount() const { return statement_ ? sqlite3_bind_parameter_count(statement_) : 0; }

// SQLite parameters have no declared type, so three parameters give the list -1, -1, -1.
int SqliteQuery::parameterType(int) const { return -1; }

bool SqliteQuery::bindBlob(int index, const std::vector<uint8_t>& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller may change or
    // free the value afterwards.
    return readyToBind(index) &&
           sqlite3_bind_blob64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteQuery::bindString(int index, const std::string& value) {
    return readyToBind(index) && sqlite3_bind_text64(statement_, index, value.data(), value.size(),
                                                      SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteQuery::bindDouble(int index, double value) {
    return readyToBind(index) && sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

bool SqliteQuery::bindFloat(int index, float value) { return bindDouble(index, static_cast<double>(value)); }

bool SqliteQuery::bindInt64(int index, int64_t value) {
    return readyToBind(index) && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool SqliteQuery::bindInt(int index, int value) { return bindInt64(index, static_cast<int64_t>(value)); }

boost::shared_ptr<IDataReader> SqliteQuery::executeReader() {
    const int result = execute();
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) {
        return {};
    }
    // The first step is already taken, so its code goes to the reader, which starts on that row
    // instead of stepping past it.
    return SqliteReader::create(boost::static_pointer_cast<SqliteQuery>(shared_from_this()), result);
}

boost::shared_ptr<IScalarReader> SqliteQuery::executeScalar() {
    const int result = execute();
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) {
        return {};
    }
    // A plain write is finished by the single step above; rows a statement may produce are not
    // offered through this reader.
    return SqliteScalarReader::create(boost::static_pointer_cast<SqliteQuery>(shared_from_this()));
}

bool SqliteQuery::readyToBind(int index) {
    // Indexes start at 1: with three parameters, 1 to 3 pass and 0 or 4 fail. The check precedes
    // the reset, so a bad index leaves a reader's current row alone, while a valid bind ends it.
    if (index < 1 || index > parameterCount()) {
        return false;
    }
    if (executed_) {
        sqlite3_reset(statement_);
        executed_ = false;
    }
    return true;
}

int SqliteQuery::execute() {
    if (!statement_) {
        return -1;
    }
    // Rewinds to the first row but keeps the bound values, so a repeated run needs only the
    // changed ones. The return code is ignored because it repeats the failure of the previous
    // step.
    sqlite3_reset(statement_);
    executed_ = true;
    return sqlite3_step(statement_);
}

} // namespace vemo::data::sqlite
