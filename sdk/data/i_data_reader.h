// Forward-only cursor over the rows of an executed statement (columns numbered
// from 0). It already stands on the first row, if any, when it is returned.
#pragma once

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::data {

class IDataQuery;

class IDataReader : public boost::enable_shared_from_this<IDataReader>, private boost::noncopyable {
public:
    virtual ~IDataReader() = default;

    virtual boost::shared_ptr<IDataQuery> query() const = 0;
    virtual bool hasRow() const = 0;
    // The provider's result code of the step; the end of the rows is the
    // provider's "done" code, anything else but "row" is an error.
    virtual int next() = 0;
    virtual int columnCount() const = 0;
    virtual bool getBlob(int column, std::vector<uint8_t>& value) = 0;
    virtual bool getString(int column, std::string& value) = 0;
    virtual bool getDouble(int column, double& value) = 0;
    virtual bool getFloat(int column, float& value) = 0;
    virtual bool getInt64(int column, int64_t& value) = 0;
    virtual bool getInt(int column, int& value) = 0;
};

} // namespace vemo::data
