/*
 * Keeps the database's users as salted password hashes and checks logins against them. Each
 * operation prepares its own statement, steps it once and lets the handle finalize it on return.
 * Insert and update differ only in their SQL: writeUser prepares it, bindUser hashes the password
 * and fills the parameters, and finishWrite turns the step into a result code. Both SQL texts must
 * therefore number their parameters in bindUser's order.
 */
#include "data/sqlite/detail/user_table.h"

#include "data/sqlite/detail/password_hash.h"
#include "data/sqlite/detail/statement_handle.h"

#include <sqlite3.h>

namespace vemo::data::sqlite::detail {
namespace {

// Names starting with "sqlite_" are reserved by SQLite itself.
constexpr const char* kCreateSql =
    "CREATE TABLE vemo_user(uname TEXT PRIMARY KEY NOT NULL, isAdmin INTEGER NOT NULL, "
    "salt BLOB NOT NULL, rounds INTEGER NOT NULL, pw BLOB NOT NULL)";

// SQLITE_DONE says only that the statement ran, so the row count decides. uname is the primary
// key, so the count is 1 for a hit and 0 for an UPDATE or DELETE of an unknown name, which becomes
// SQLITE_AUTH. Call it right after the step, before another write on this connection changes the
// count.
int finishWrite(sqlite3* db, int stepResult) {
    if (stepResult != SQLITE_DONE) {
        return stepResult;
    }
    return sqlite3_changes(db) == 1 ? SQLITE_OK : SQLITE_AUTH;
}

// Binds name, admin flag, salt, rounds and hash at 1..5; SQLITE_ERROR when no
// salt could be drawn.
int bindUser(StatementHandle& statement, const std::string& user, const std::string& password,
             bool isAdmin) {
    const int rounds = PasswordHash::rounds();
    const std::vector<uint8_t> salt = PasswordHash::makeSalt();
    const std::vector<uint8_t> hash = PasswordHash::derive(password, salt, rounds);
    if (hash.empty()) {
        return SQLITE_ERROR;
    }
    const int results[] = {statement.bind(1, user), statement.bind(2, int64_t{isAdmin ? 1 : 0}),
                           statement.bind(3, salt),
                           statement.bind(4, int64_t{rounds}),
                           statement.bind(5, hash)};
    for (int result : results) {
        if (result != SQLITE_OK) {
            return result;
        }
    }
    return SQLITE_OK;
}

int writeUser(sqlite3* db, const char* sql, const std::string& user, const std::string& password,
              bool isAdmin) {
    StatementHandle statement(db, sql);
    if (statement.prepareResult() != SQLITE_OK) {
        return statement.prepareResult();
    }
    // A failed bind returns before the step, so no partly filled row reaches the table.
    const int bound = bindUser(statement, user, password, isAdmin);
    return bound == SQLITE_OK ? finishWrite(db, statement.step()) : bound;
}

} // namespace

int UserTable::exists(sqlite3* db, bool& exists) {
    StatementHandle statement(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'vemo_user'");
    if (statement.prepareResult() != SQLITE_OK) {
        return statement.prepareResult();
    }
    const int result = statement.step();
    // A row means the table is there and SQLITE_DONE means it is not; both are successful probes.
    // A failed prepare returns earlier and leaves `exists` untouched.
    exists = result == SQLITE_ROW;
    return result == SQLITE_ROW || result == SQLITE_DONE ? SQLITE_OK : result;
}

int UserTable::create(sqlite3* db) { return run(db, kCreateSql); }

int UserTable::verify(sqlite3* db, const std::string& user, const std::string& password, Row& row) {
    StatementHandle statement(db, "SELECT isAdmin, salt, rounds, pw FROM vemo_user WHERE uname = ?");
    if (statement.prepareResult() != SQLITE_OK) {
        return statement.prepareResult();
    }
    statement.bind(1, user);
    const int result = statement.step();
    if (result != SQLITE_ROW) {
        // No row for this name gives the same code as a wrong password, so the result does not
        // tell the two apart.
        return result == SQLITE_DONE ? SQLITE_AUTH : result;
    }
    const int64_t rounds = statement.columnInt64(2);
    // The range is checked on the 64-bit value before the cast: a stored 4294967297 would
    // otherwise narrow to 1. Result columns count from 0 in SELECT order, while bind parameters
    // count from 1.
    if (rounds < 1 || rounds > INT32_MAX ||
        !PasswordHash::matches(password, statement.columnBlob(1), static_cast<int>(rounds),
                               statement.columnBlob(3))) {
        return SQLITE_AUTH;
    }
    row.isAdmin = statement.columnInt64(0) != 0;
    return SQLITE_OK;
}

int UserTable::insert(sqlite3* db, const std::string& user, const std::string& password, bool isAdmin) {
    return writeUser(db, "INSERT INTO vemo_user(uname, isAdmin, salt, rounds, pw) VALUES(?1, ?2, ?3, ?4, ?5)",
                     user, password, isAdmin);
}

// The salt and hash are replaced on each update, so the password is needed even when only the
// admin flag changes.
int UserTable::update(sqlite3* db, const std::string& user, const std::string& password, bool isAdmin) {
    return writeUser(db, "UPDATE vemo_user SET isAdmin = ?2, salt = ?3, rounds = ?4, pw = ?5 WHERE uname = ?1",
                     user, password, isAdmin);
}

int UserTable::erase(sqlite3* db, const std::string& user) {
    StatementHandle statement(db, "DELETE FROM vemo_user WHERE uname = ?");
    if (statement.prepareResult() != SQLITE_OK) {
        return statement.prepareResult();
    }
    statement.bind(1, user);
    return finishWrite(db, statement.step());
}

int UserTable::run(sqlite3* db, const char* sql) {
    StatementHandle statement(db, sql);
    if (statement.prepareResult() != SQLITE_OK) {
        return statement.prepareResult();
    }
    const int result = statement.step();
    return result == SQLITE_DONE || result == SQLITE_ROW ? SQLITE_OK : result;
}

} // namespace vemo::data::sqlite::detail
