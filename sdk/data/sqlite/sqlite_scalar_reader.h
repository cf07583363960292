// Outcome of an executed SqliteQuery that returns no rows: the rows changed.
#pragma once

#include "data/i_scalar_reader.h"

#include <boost/shared_ptr.hpp>

namespace vemo::data::sqlite {

class SqliteQuery;

class SqliteScalarReader : public IScalarReader {
public:
    static boost::shared_ptr<SqliteScalarReader> create(const boost::shared_ptr<SqliteQuery>& query);
    ~SqliteScalarReader() override = default;

    // Read from the connection at the time of the call.
    int affectedRows() const override;

private:
    explicit SqliteScalarReader(const boost::shared_ptr<SqliteQuery>& query);

    boost::shared_ptr<SqliteQuery> query_;
};

} // namespace vemo::data::sqlite
