// The statements on the private user table, one call each. Called by
// SqliteUserAuth with its lock held; results are SQLite result codes.
#pragma once

#include <string>

struct sqlite3;

namespace vemo::data::sqlite::detail {

class UserTable {
public:
    struct Row {
        bool isAdmin = false;
    };

    // SQLITE_OK with `exists` set, or the error of the probe.
    static int exists(sqlite3* db, bool& exists);
    static int create(sqlite3* db);
    // SQLITE_OK when the user is known and the password is right, SQLITE_AUTH
    // when either is wrong, otherwise the database error.
    static int verify(sqlite3* db, const std::string& user, const std::string& password, Row& row);
    // A duplicate name gives SQLITE_CONSTRAINT.
    static int insert(sqlite3* db, const std::string& user, const std::string& password, bool isAdmin);
    // SQLITE_AUTH when no such user.
    static int update(sqlite3* db, const std::string& user, const std::string& password, bool isAdmin);
    static int erase(sqlite3* db, const std::string& user);
    // Runs a statement without parameters or rows (transaction control).
    static int run(sqlite3* db, const char* sql);
};

} // namespace vemo::data::sqlite::detail
