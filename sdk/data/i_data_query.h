// A prepared statement with typed parameter binding (parameters numbered from 1).
// One thread at a time uses a statement and the readers made from it.
#pragma once

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::data {

class IDataConnection;
class IDataReader;
class IScalarReader;

class IDataQuery : public boost::enable_shared_from_this<IDataQuery>, private boost::noncopyable {
public:
    virtual ~IDataQuery() = default;

    virtual std::string sql() const = 0;
    virtual boost::shared_ptr<IDataConnection> connection() const = 0;
    virtual std::vector<int> parameterTypes() const = 0;
    virtual int parameterCount() const = 0;
    virtual int parameterType(int index) const = 0;
    // False when the index is refused or the value could not be bound.
    virtual bool bindBlob(int index, const std::vector<uint8_t>& value) = 0;
    virtual bool bindString(int index, const std::string& value) = 0;
    virtual bool bindDouble(int index, double value) = 0;
    virtual bool bindFloat(int index, float value) = 0;
    virtual bool bindInt64(int index, int64_t value) = 0;
    virtual bool bindInt(int index, int value) = 0;
    // Both are empty when the first step fails.
    virtual boost::shared_ptr<IDataReader> executeReader() = 0;
    virtual boost::shared_ptr<IScalarReader> executeScalar() = 0;
};

} // namespace vemo::data
