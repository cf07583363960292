// Database users of one connection: a private user table with salted password
// hashes, and who is logged in on this connection. A database without the
// table needs no login. Results are SQLite result codes. Any thread.
#pragma once

#include <mutex>
#include <string>

struct sqlite3;

namespace vemo::data::sqlite::detail {

class SqliteUserAuth {
public:
    // No user table: SQLITE_OK for any credentials. Otherwise SQLITE_OK for a
    // known user with the right password, SQLITE_AUTH for anything else.
    int authenticate(sqlite3* db, const std::string& user, const std::string& password);
    // Admins only. On a database without users the table is made, the user
    // becomes an admin whatever is asked, and this connection logs in as it.
    int add(sqlite3* db, const std::string& user, const std::string& password, bool isAdmin);
    // Own password by anyone logged in (own admin flag unchanged); others by admins.
    int change(sqlite3* db, const std::string& user, const std::string& password, bool isAdmin);
    // Admins only, never the user logged in on this connection.
    int remove(sqlite3* db, const std::string& user);
    // Forgets the login, as on closing the connection.
    void reset();

private:
    enum class Login { None, NoUserTable, User };

    int addFirstUser(sqlite3* db, const std::string& user, const std::string& password);
    void clearLogin();
    bool isLoggedInAdmin() const;

    std::mutex mutex_;
    Login login_ = Login::None;
    std::string user_;
    bool admin_ = false;
};

} // namespace vemo::data::sqlite::detail
