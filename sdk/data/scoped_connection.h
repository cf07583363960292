// Holds a connection from a pool for the length of a scope and gives it back
// on the way out. Used on the caller's thread only.
#pragma once

#include "data/i_data_connection.h"
#include "data/i_data_connection_pool.h"

#include <boost/shared_ptr.hpp>

namespace vemo::data {

class ScopedConnection {
public:
    // The pool must outlive the holder.
    explicit ScopedConnection(IDataConnectionPool* pool);
    // Gives the connection back, an empty one included. A release the pool
    // refuses is swallowed here: a destructor must not throw.
    ~ScopedConnection();

    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    boost::shared_ptr<IDataConnection> connection() const;
    IDataConnection* get() const;
    IDataConnection* operator->() const;
    explicit operator bool() const;

private:
    IDataConnectionPool* pool_;
    boost::shared_ptr<IDataConnection> connection_;
};

} // namespace vemo::data
