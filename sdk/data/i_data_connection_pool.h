// Hands out the one database connection of a provider. Services acquire it in
// their start hook and give it back in their stop hook; any thread may call.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace vemo::data {

class IDataConnection;

class IDataConnectionPool : public boost::enable_shared_from_this<IDataConnectionPool> {
public:
    // Empty when the pool holds no connection.
    virtual boost::shared_ptr<IDataConnection> acquireConnection() = 0;
    // Throws std::runtime_error when the connection is not the pool's.
    virtual void releaseConnection(boost::shared_ptr<IDataConnection> connection) = 0;

protected:
    // Owned and deleted by its service object, never through this interface.
    ~IDataConnectionPool() = default;
};

} // namespace vemo::data
