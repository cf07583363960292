// One prepared SQLite statement: typed binds by 1-based index, and execution
// into a row cursor or a changed-rows reader. Made only by SqliteConnection;
// one thread at a time uses a query and its readers.
#pragma once

#include "data/i_data_query.h"

#include <boost/shared_ptr.hpp>
#include <string>

struct sqlite3_stmt;

namespace vemo::data::sqlite {

class SqliteConnection;

class SqliteQuery : public IDataQuery {
public:
    // Takes over the statement, which may be null (text without a statement).
    static boost::shared_ptr<SqliteQuery> create(const boost::shared_ptr<SqliteConnection>& connection,
                                                 const std::string& sql, sqlite3_stmt* statement);
    ~SqliteQuery() override;

    std::string sql() const override;
    boost::shared_ptr<IDataConnection> connection() const override;
    std::vector<int> parameterTypes() const override;
    int parameterCount() const override;
    int parameterType(int index) const override;
    bool bindBlob(int index, const std::vector<uint8_t>& value) override;
    bool bindString(int index, const std::string& value) override;
    bool bindDouble(int index, double value) override;
    bool bindFloat(int index, float value) override;
    bool bindInt64(int index, int64_t value) override;
    bool bindInt(int index, int value) override;
    boost::shared_ptr<IDataReader> executeReader() override;
    boost::shared_ptr<IScalarReader> executeScalar() override;

    sqlite3_stmt* statement() const { return statement_; }
    const boost::shared_ptr<SqliteConnection>& sqliteConnection() const { return connection_; }

private:
    SqliteQuery(const boost::shared_ptr<SqliteConnection>& connection, const std::string& sql,
                sqlite3_stmt* statement);

    // Also rewinds an executed statement: SQLite refuses binds until then.
    bool readyToBind(int index);
    // Resets and steps once; the step's code, or -1 without a statement.
    int execute();

    boost::shared_ptr<SqliteConnection> connection_;
    std::string sql_;
    sqlite3_stmt* statement_;
    bool executed_ = false;
};

} // namespace vemo::data::sqlite
