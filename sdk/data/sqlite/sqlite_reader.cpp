/*
 * Walks the rows of a statement whose first step the query has already taken. stepResult_ holds
 * the latest step's code, so callers test hasRow(), read columns and then call next(). The getters
 * read straight from the statement's current row, with columns counted from 0, and copy the values
 * out.
 */
#include "data/sqlite/sqlite_reader.h"

#include "data/sqlite/detail/sqlite_log.h"
#include "data/sqlite/sqlite_query.h"

#include <sqlite3.h>

namespace vemo::data::sqlite {

boost::shared_ptr<SqliteReader> SqliteReader::create(const boost::shared_ptr<SqliteQuery>& query,
                                                     int stepResult) {
    return boost::shared_ptr<SqliteReader>(new SqliteReader(query, stepResult));
}

SqliteReader::SqliteReader(const boost::shared_ptr<SqliteQuery>& query, int stepResult)
    : query_(query), stepResult_(stepResult) {}

boost::shared_ptr<IDataQuery> SqliteReader::query() const { return query_; }

bool SqliteReader::hasRow() const { return stepResult_ == SQLITE_ROW; }

int SqliteReader::next() {
    // Stepping past the end would run the statement again from its first row.
    if (stepResult_ == SQLITE_DONE) {
        return stepResult_;
    }
    stepResult_ = sqlite3_step(query_->statement());
    // The flag keeps a caller that goes on calling next() after a failure from filling the log.
    if (stepResult_ != SQLITE_ROW && stepResult_ != SQLITE_DONE && !stepFailureLogged_) {
        stepFailureLogged_ = true;
        detail::sqliteLog().warn("Failed to read the rows of statement: %s: %08X %s", query_->sql().c_str(),
                                 stepResult_, sqlite3_errstr(stepResult_));
    }
    return stepResult_;
}

int SqliteReader::columnCount() const {
    return query_->statement() ? sqlite3_column_count(query_->statement()) : 0;
}

bool SqliteReader::getBlob(int column, std::vector<uint8_t>& value) {
    sqlite3_stmt* statement = query_->statement();
    // The pointer belongs to SQLite and is valid only until the next step or type conversion, so
    // the bytes are copied below.
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    // SQL NULL and a zero-length blob both come back as a null pointer, which yields an empty
    // range here and false as the result.
    value.assign(data, data ? data + size : data);
    return !value.empty();
}

bool SqliteReader::getString(int column, std::string& value) {
    sqlite3_stmt* statement = query_->statement();
    // SQL NULL also has length 0, so it reads as an empty string with true, unlike in getBlob. A
    // null text pointer further down therefore means that the conversion itself failed.
    if (sqlite3_column_bytes(statement, column) == 0) {
        value.clear();
        return true;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) {
        return false;
    }
    // The size is read after the text: converting to text may change it.
    value.assign(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    return true;
}

bool SqliteReader::getDouble(int column, double& value) {
    // SQLite converts other types itself: NULL or the text "abc" reads as 0.0, and the call still
    // returns true.
    value = sqlite3_column_double(query_->statement(), column);
    return true;
}

bool SqliteReader::getFloat(int column, float& value) {
    double wide = 0.0;
    const bool ok = getDouble(column, wide);
    if (ok) {
        value = static_cast<float>(wide);
    }
    return ok;
}

bool SqliteReader::getInt64(int column, int64_t& value) {
    value = sqlite3_column_int64(query_->statement(), column);
    return true;
}

bool SqliteReader::getInt(int column, int& value) {
    // SQLite keeps only the low 32 bits, so a stored 4294967301 reads as 5; larger values need
    // getInt64.
    value = sqlite3_column_int(query_->statement(), column);
    return true;
}

} // namespace vemo::data::sqlite
