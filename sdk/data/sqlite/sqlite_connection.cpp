/*
 * Opens a database file, logs the user in and serves as the source of prepared queries. A non-null
 * handle_ is what marks the connection as open: open() sets it, close() clears it, and the calls
 * that need the database check it first. Logins and user changes go through auth_, which is reset
 * on every close so that nothing carries over to the next database.
 */
#include "data/sqlite/sqlite_connection.h"

#include "data/sqlite/detail/sqlite_log.h"
#include "data/sqlite/sqlite_query.h"

#include <sqlite3.h>

namespace vemo::data::sqlite {

// The constructor is private, which rules out make_shared. The object must be owned by a
// shared_ptr because prepare() calls shared_from_this().
boost::shared_ptr<SqliteConnection> SqliteConnection::create() {
    return boost::shared_ptr<SqliteConnection>(new SqliteConnection());
}

SqliteConnection::~SqliteConnection() { close(); }

std::string SqliteConnection::providerName() const { return "sqlite"; }

std::string SqliteConnection::databasePath() const { return databasePath_; }

std::string SqliteConnection::connectionString() const { return connectionString_; }

bool SqliteConnection::isOpen() const { return handle_ != nullptr; }

boost::shared_ptr<IDataQuery> SqliteConnection::prepare(const std::string& sql) {
    if (!handle_) {
        return {};
    }
    // Stays null when the text holds only blanks or comments. SQLite reports that as SQLITE_OK,
    // and SqliteQuery accepts a null statement.
    sqlite3_stmt* statement = nullptr;
    const int result =
        sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (result != SQLITE_OK) {
        detail::sqliteLog().warn("Failed to prepare statement: %s: %08X %s", sql.c_str(), result,
                                 sqlite3_errmsg(handle_));
        return {};
    }
    // The query holds this pointer, so the connection object lives at least as long as its
    // queries.
    auto self = boost::static_pointer_cast<SqliteConnection>(shared_from_this());
    return SqliteQuery::create(self, sql, statement);
}

bool SqliteConnection::lastInsertRowId(int64_t& rowId) {
    if (!handle_) {
        return false;
    }
    // SQLite gives 0 when no insert has succeeded on this connection, and the call still returns
    // true.
    rowId = sqlite3_last_insert_rowid(handle_);
    return true;
}

// SQLite completes the close once the statements still alive are finalized.
void SqliteConnection::close() {
    // Clearing the handle makes a repeated close harmless, such as the destructor's after an
    // explicit one.
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
    auth_.reset();
}

bool SqliteConnection::open(const std::string& databasePath, const SqliteCredentials& credentials) {
    // Reopening drops the earlier connection first. The path and connection string set below stay
    // in place even when the open fails.
    close();
    databasePath_ = databasePath;
    std::string options = std::string("&mode=readwrite") + "&create=yes";
    // substr(1) drops the leading "&", so "/data/a.db" gives
    // "sqlite:/data/a.db?mode=readwrite&create=yes". The string only describes the connection; the
    // flags passed to sqlite3_open_v2 decide the mode.
    connectionString_ = "sqlite:" + databasePath + "?" + options.substr(1);

    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(databasePath.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                       nullptr);
    if (opened != SQLITE_OK) {
        // SQLite can return a handle even when the open fails, and it must be released; closing
        // null does nothing. The message then comes from the code alone, as the handle is gone.
        sqlite3_close_v2(handle);
        detail::sqliteLog().warn("Failed to open databsae %s: %08X %s", databasePath.c_str(), opened,
                                 sqlite3_errstr(opened));
        return false;
    }
    // Set before the login so that close() releases the handle if the login is refused.
    handle_ = handle;
    const int login = auth_.authenticate(handle_, credentials.userOrEmpty(), credentials.passwordOrEmpty());
    if (login != SQLITE_OK) {
        close();
        detail::sqliteLog().warn("Failed to pass the user authorization of databsae %s: %08X %s",
                                 databasePath.c_str(), login, sqlite3_errstr(login));
        return false;
    }
    return true;
}

bool SqliteConnection::addUser(const SqliteCredentials& credentials, bool isAdmin) {
    return writeUser(credentials, isAdmin, true);
}

bool SqliteConnection::modifyUser(const SqliteCredentials& credentials, bool isAdmin) {
    return writeUser(credentials, isAdmin, false);
}

bool SqliteConnection::deleteUser(const std::string& userName) {
    if (!handle_) {
        return false;
    }
    const int result = auth_.remove(handle_, userName);
    if (result != SQLITE_OK) {
        detail::sqliteLog().warn("Failed to delete user of databsae %s: %08X %s", databasePath_.c_str(), result,
                                 sqlite3_errstr(result));
        return false;
    }
    return true;
}

// Shared path of addUser and modifyUser. An empty name or password is refused here without a log
// entry, whereas open() passes absent credentials on to the login as empty strings.
bool SqliteConnection::writeUser(const SqliteCredentials& credentials, bool isAdmin, bool add) {
    const std::string user = credentials.userOrEmpty();
    const std::string password = credentials.passwordOrEmpty();
    if (!handle_ || user.empty() || password.empty()) {
        return false;
    }
    const int result =
        add ? auth_.add(handle_, user, password, isAdmin) : auth_.change(handle_, user, password, isAdmin);
    if (result != SQLITE_OK) {
        detail::sqliteLog().warn(add ? "Failed to add user of databsae %s: %08X %s"
                                     : "Failed to modify user of databsae %s: %08X %s",
                                 databasePath_.c_str(), result, sqlite3_errstr(result));
        return false;
    }
    return true;
}

} // namespace vemo::data::sqlite
