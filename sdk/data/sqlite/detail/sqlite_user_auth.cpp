/*
 * Decides who may log in and who may edit the user table. authenticate records the login in
 * login_, user_ and admin_, and the editing methods test that state before they pass work to
 * UserTable. Public methods hold mutex_ throughout; the private helpers do not lock and rely on
 * their caller for it.
 */
#include "data/sqlite/detail/sqlite_user_auth.h"

#include "data/sqlite/detail/user_table.h"

#include <sqlite3.h>

namespace vemo::data::sqlite::detail {

int SqliteUserAuth::authenticate(sqlite3* db, const std::string& user, const std::string& password) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared first, so that a failed probe or a wrong password leaves nobody logged in instead of
    // the previous user.
    clearLogin();
    bool tableExists = false;
    const int probe = UserTable::exists(db, tableExists);
    if (probe != SQLITE_OK) {
        return probe;
    }
    if (!tableExists) {
        login_ = Login::NoUserTable;
        return SQLITE_OK;
    }
    UserTable::Row row;
    const int result = UserTable::verify(db, user, password, row);
    if (result == SQLITE_OK) {
        login_ = Login::User;
        user_ = user;
        admin_ = row.isAdmin;
    }
    return result;
}

int SqliteUserAuth::add(sqlite3* db, const std::string& user, const std::string& password, bool isAdmin) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool tableExists = false;
    const int probe = UserTable::exists(db, tableExists);
    if (probe != SQLITE_OK) {
        return probe;
    }
    if (!tableExists) {
        // The first user can be added only after authenticate has found no table; with
        // Login::None, as after reset, the answer is SQLITE_AUTH.
        return login_ == Login::NoUserTable ? addFirstUser(db, user, password) : SQLITE_AUTH;
    }
    // The table is probed on each call because another connection may have created it since the
    // login.
    return isLoggedInAdmin() ? UserTable::insert(db, user, password, isAdmin) : SQLITE_AUTH;
}

int SqliteUserAuth::change(sqlite3* db, const std::string& user, const std::string& password, bool isAdmin) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool tableExists = false;
    const int probe = UserTable::exists(db, tableExists);
    if (probe != SQLITE_OK) {
        return probe;
    }
    if (!tableExists) {
        return SQLITE_AUTH;
    }
    const bool self = login_ == Login::User && user == user_;
    // For one's own name the flag must match the current one: an admin passing false for itself
    // gets SQLITE_AUTH, as does an ordinary user passing true.
    const bool allowed = self ? isAdmin == admin_ : isLoggedInAdmin();
    return allowed ? UserTable::update(db, user, password, isAdmin) : SQLITE_AUTH;
}

int SqliteUserAuth::remove(sqlite3* db, const std::string& user) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool tableExists = false;
    const int probe = UserTable::exists(db, tableExists);
    if (probe != SQLITE_OK) {
        return probe;
    }
    // Keeps an admin from deleting the account it is logged in with.
    const bool self = login_ == Login::User && user == user_;
    if (!tableExists || self || !isLoggedInAdmin()) {
        return SQLITE_AUTH;
    }
    return UserTable::erase(db, user);
}

void SqliteUserAuth::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    clearLogin();
}

void SqliteUserAuth::clearLogin() {
    login_ = Login::None;
    user_.clear();
    admin_ = false;
}

// The table and the first admin appear together or not at all.
int SqliteUserAuth::addFirstUser(sqlite3* db, const std::string& user, const std::string& password) {
    // A savepoint also works inside a transaction that is already open, where BEGIN would fail.
    int result = UserTable::run(db, "SAVEPOINT vemo_user_add");
    if (result != SQLITE_OK) {
        return result;
    }
    result = UserTable::create(db);
    if (result == SQLITE_OK) {
        result = UserTable::insert(db, user, password, true);
    }
    if (result != SQLITE_OK) {
        // ROLLBACK TO undoes the changes but keeps the savepoint on the stack, so RELEASE must
        // follow. Their results are ignored to return the original error.
        UserTable::run(db, "ROLLBACK TO vemo_user_add");
        UserTable::run(db, "RELEASE vemo_user_add");
        return result;
    }
    result = UserTable::run(db, "RELEASE vemo_user_add");
    if (result == SQLITE_OK) {
        // Moving from NoUserTable to User lets this connection go on adding users as an admin.
        login_ = Login::User;
        user_ = user;
        admin_ = true;
    }
    return result;
}

// A login made while the database had no users grants nothing once it has some.
bool SqliteUserAuth::isLoggedInAdmin() const { return login_ == Login::User && admin_; }

} // namespace vemo::data::sqlite::detail
