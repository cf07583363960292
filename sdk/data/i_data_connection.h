// One open database connection, shared by every service that got it from the
// pool. Calls from several threads are serialized by the provider.
#pragma once

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

namespace vemo::data {

class IDataQuery;

class IDataConnection : public boost::enable_shared_from_this<IDataConnection>,
                        private boost::noncopyable {
public:
    virtual ~IDataConnection() = default;

    virtual std::string providerName() const = 0;
    virtual std::string databasePath() const = 0;
    virtual std::string connectionString() const = 0;
    virtual bool isOpen() const = 0;
    // SQL text with "?" placeholders; empty on failure.
    virtual boost::shared_ptr<IDataQuery> prepare(const std::string& sql) = 0;
    // False on a closed connection.
    virtual bool lastInsertRowId(int64_t& rowId) = 0;
    virtual void close() = 0;
};

} // namespace vemo::data
