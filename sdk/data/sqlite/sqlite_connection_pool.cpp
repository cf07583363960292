/*
 * Opens a single connection when the service starts, lends it out as a shared pointer and closes
 * it on stop. The mutex guards only the connection_ pointer, not the use of the connection.
 * Releasing hands nothing back; it only checks that the caller returns the right object.
 */
#include "data/sqlite/sqlite_connection_pool.h"

#include "data/sqlite/sqlite_connection.h"

#include <boost/thread/lock_guard.hpp>
#include <stdexcept>

namespace vemo::data::sqlite {

SqliteConnectionPool::SqliteConnectionPool(const std::string& databasePath, const SqliteCredentials& credentials)
    : databasePath_(databasePath), credentials_(credentials) {
    addProvide(typeid(IDataConnectionPool));
}

SqliteConnectionPool::~SqliteConnectionPool() = default;

boost::shared_ptr<IDataConnection> SqliteConnectionPool::acquireConnection() {
    boost::lock_guard<boost::mutex> lock(mutex_);
    return connection_;
}

void SqliteConnectionPool::releaseConnection(boost::shared_ptr<IDataConnection> connection) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    if (connection.get() == connection_.get()) {
        return;
    }
    if (connection_) {
        logger().error("Releasing connection not aquired by this pool");
        throw std::runtime_error("invalid_release");
    }
    logger().error("Releasing connection after service stopped");
    throw std::runtime_error("late_release");
}

bool SqliteConnectionPool::onStart() {
    if (databasePath_.empty()) {
        return false;
    }
    auto connection = SqliteConnection::create();
    if (!connection->open(databasePath_, credentials_)) {
        return false;
    }
    // The file is opened and the login passed before the lock is taken, so callers of
    // acquireConnection never wait on that work and see an empty pointer until it succeeds.
    boost::lock_guard<boost::mutex> lock(mutex_);
    connection_ = connection;
    return true;
}

bool SqliteConnectionPool::onStop() {
    boost::shared_ptr<IDataConnection> connection;
    {
        boost::lock_guard<boost::mutex> lock(mutex_);
        // Emptied under the lock and closed outside it, so new callers get nothing while the close
        // runs.
        connection.swap(connection_);
    }
    if (connection && connection->isOpen()) {
        connection->close();
    }
    return true;
}

} // namespace vemo::data::sqlite
