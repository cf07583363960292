/*
 * Holds one connection from the pool between open and close, and prepares and binds statements on
 * it for the services. The free functions at the end run such a statement and accept the null that
 * a failed preparation gives, so callers pass on the result of statement() unchecked. Without a
 * connection, prepare gives null and the failure travels the same way.
 */
#include "services/detail/sqlite_table.h"

#include "data/i_data_reader.h"
#include "data/i_scalar_reader.h"

#include <stdexcept>
#include <utility>

namespace vemo::kairon::pilot_deck::detail {

SqliteTable::SqliteTable(std::string name, std::string columns) : name_(std::move(name)), columns_(std::move(columns))
{
}

bool SqliteTable::open(data::IDataConnectionPool* pool)
{
    // A null pool leaves the table closed, and reads and writes then fail softly.
    if (pool == nullptr) return false;
    connection_ = pool->acquireConnection();
    if (!connection_) return false;
    // Made before anything reads it, so a new database logs no refused
    // statement; an existing table is left as it is.
    const auto create = prepare("CREATE TABLE IF NOT EXISTS " + name_ + " " + columns_);
    if (create && create->executeReader()) return true;
    close(pool);
    // close keeps the connection when the pool throws, so it is dropped here as well; otherwise
    // hasConnection would report a table that failed to open.
    connection_.reset();
    return false;
}

bool SqliteTable::close(data::IDataConnectionPool* pool)
{
    try {
        if (pool != nullptr) pool->releaseConnection(connection_);
    } catch (const std::runtime_error&) {
        // The connection is kept on a refusal, so close can be tried again.
        return false;
    }
    connection_.reset();
    return true;
}

boost::shared_ptr<data::IDataQuery> SqliteTable::prepare(const std::string& sql) const
{
    if (!connection_) return {};
    return connection_->prepare(sql);
}

bool SqliteTable::bind(data::IDataQuery& query, int index, const std::string& value)
{
    return query.bindString(index, value);
}

bool SqliteTable::bind(data::IDataQuery& query, int index, const QString& value)
{
    return query.bindString(index, value.toStdString());
}

bool SqliteTable::bind(data::IDataQuery& query, int index, int value)
{
    return query.bindInt(index, value);
}

bool SqliteTable::bind(data::IDataQuery& query, int index, std::int64_t value)
{
    return query.bindInt64(index, value);
}

int changedRows(const boost::shared_ptr<data::IDataQuery>& query)
{
    const auto result = query ? query->executeScalar() : nullptr;
    // 0 means the statement ran and matched nothing; -1 means it never ran.
    return result ? result->affectedRows() : -1;
}

boost::optional<std::string> firstText(const boost::shared_ptr<data::IDataQuery>& query)
{
    const auto reader = query ? query->executeReader() : nullptr;
    std::string text;
    if (!reader || !reader->hasRow() || !reader->getString(0, text)) return boost::none;
    return text;
}

bool hasRow(const boost::shared_ptr<data::IDataQuery>& query)
{
    const auto reader = query ? query->executeReader() : nullptr;
    return reader && reader->hasRow();
}

} // namespace vemo::kairon::pilot_deck::detail
