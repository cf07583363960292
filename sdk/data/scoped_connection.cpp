/*
 * Ties a pool's acquire and release to construction and destruction.
 */
#include "data/scoped_connection.h"

#include <stdexcept>

namespace vemo::data {

// The pool is dereferenced at once, so it must not be null; the connection may come back empty,
// which operator bool reveals.
ScopedConnection::ScopedConnection(IDataConnectionPool* pool)
    : pool_(pool), connection_(pool->acquireConnection()) {}

ScopedConnection::~ScopedConnection() {
    try {
        pool_->releaseConnection(connection_);
    } catch (const std::runtime_error&) {
        // The pool has logged the refused release.
    }
    connection_.reset();
}

// The returned copy shares ownership and can outlive this holder.
boost::shared_ptr<IDataConnection> ScopedConnection::connection() const { return connection_; }

IDataConnection* ScopedConnection::get() const { return connection_.get(); }

IDataConnection* ScopedConnection::operator->() const { return connection_.get(); }

ScopedConnection::operator bool() const { return static_cast<bool>(connection_); }

} // namespace vemo::data
