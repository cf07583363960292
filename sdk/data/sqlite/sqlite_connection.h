// The connection to one SQLite database file: opens it, passes its user
// login, manages its users and prepares statements. Shared by the threads of
// the services that got it from the pool; SQLite serializes calls on it.
#pragma once

#include "data/i_data_connection.h"
#include "data/sqlite/detail/sqlite_user_auth.h"
#include "data/sqlite/sqlite_credentials.h"

#include <boost/shared_ptr.hpp>
#include <string>

namespace vemo::data::sqlite {

class SqliteConnection : public IDataConnection {
public:
    static boost::shared_ptr<SqliteConnection> create();
    ~SqliteConnection() override;

    std::string providerName() const override;
    std::string databasePath() const override;
    std::string connectionString() const override;
    bool isOpen() const override;
    boost::shared_ptr<IDataQuery> prepare(const std::string& sql) override;
    bool lastInsertRowId(int64_t& rowId) override;
    void close() override;

    // Creates a missing file. False, with the connection closed, when the file
    // cannot be opened or the login is refused.
    bool open(const std::string& databasePath, const SqliteCredentials& credentials);
    bool addUser(const SqliteCredentials& credentials, bool isAdmin);
    bool modifyUser(const SqliteCredentials& credentials, bool isAdmin);
    bool deleteUser(const std::string& userName);

    // Null while closed.
    sqlite3* handle() const { return handle_; }

private:
    SqliteConnection() = default;

    bool writeUser(const SqliteCredentials& credentials, bool isAdmin, bool add);

    sqlite3* handle_ = nullptr;
    std::string databasePath_;
    std::string connectionString_;
    detail::SqliteUserAuth auth_;
};

} // namespace vemo::data::sqlite
