// The one table a local data service keeps in data.db: the pool's shared
// connection, held from the service's start to its stop, and statements of fixed
// text around the table's name with every value bound, never joined in. Used by
// the configuration, login-record and robot-info services on their callers'
// threads; no lock of its own (the connection serialises its calls).
#pragma once

#include "data/i_data_connection.h"
#include "data/i_data_connection_pool.h"
#include "data/i_data_query.h"

#include <QString>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace vemo::kairon::pilot_deck::detail {

class SqliteTable {
public:
    // columns: the column list of the CREATE TABLE statement, "(key ..., value TEXT)".
    SqliteTable(std::string name, std::string columns);

    const std::string& name() const { return name_; }
    bool hasConnection() const { return connection_ != nullptr; }

    // Takes the pool's connection and makes sure the table exists. On failure
    // the connection goes back at once, so the service reads empty and writes false.
    bool open(data::IDataConnectionPool* pool);
    // Gives the connection back; false when the pool refuses it.
    bool close(data::IDataConnectionPool* pool);

    // The statement with its values bound at 1, 2, ...; null without a
    // connection, when SQLite refuses the text or a value does not bind.
    template <typename... Values>
    boost::shared_ptr<data::IDataQuery> statement(const std::string& sql, const Values&... values) const
    {
        auto query = prepare(sql);
        [[maybe_unused]] int index = 0;
        if (query && !(bind(*query, ++index, values) && ...)) return {};
        return query;
    }

private:
    boost::shared_ptr<data::IDataQuery> prepare(const std::string& sql) const;
    static bool bind(data::IDataQuery& query, int index, const std::string& value);
    static bool bind(data::IDataQuery& query, int index, const QString& value);
    static bool bind(data::IDataQuery& query, int index, int value);
    static bool bind(data::IDataQuery& query, int index, std::int64_t value);

    std::string name_;
    std::string columns_;
    boost::shared_ptr<data::IDataConnection> connection_;
};

// Runs a statement that returns no rows: the rows it changed, -1 when it did not run.
int changedRows(const boost::shared_ptr<data::IDataQuery>& query);
// Column 0 of the first row as text (SQL NULL reads ""); none without a row.
boost::optional<std::string> firstText(const boost::shared_ptr<data::IDataQuery>& query);
// Whether the statement runs and gives at least one row.
bool hasRow(const boost::shared_ptr<data::IDataQuery>& query);

} // namespace vemo::kairon::pilot_deck::detail
