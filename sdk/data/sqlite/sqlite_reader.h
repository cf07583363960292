// Cursor over the rows of an executed SqliteQuery. Valid until the query is
// executed again; used by one thread at a time, like its query.
#pragma once

#include "data/i_data_reader.h"

#include <boost/shared_ptr.hpp>

namespace vemo::data::sqlite {

class SqliteQuery;

class SqliteReader : public IDataReader {
public:
    static boost::shared_ptr<SqliteReader> create(const boost::shared_ptr<SqliteQuery>& query, int stepResult);
    ~SqliteReader() override = default;

    boost::shared_ptr<IDataQuery> query() const override;
    bool hasRow() const override;
    // A code other than row or done ends the rows early; it is logged once.
    int next() override;
    int columnCount() const override;
    bool getBlob(int column, std::vector<uint8_t>& value) override;
    // Every byte of the text, zero bytes included.
    bool getString(int column, std::string& value) override;
    bool getDouble(int column, double& value) override;
    bool getFloat(int column, float& value) override;
    bool getInt64(int column, int64_t& value) override;
    bool getInt(int column, int& value) override;

private:
    SqliteReader(const boost::shared_ptr<SqliteQuery>& query, int stepResult);

    boost::shared_ptr<SqliteQuery> query_;
    int stepResult_;
    bool stepFailureLogged_ = false;
};

} // namespace vemo::data::sqlite
