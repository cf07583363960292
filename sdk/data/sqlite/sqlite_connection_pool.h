// The service that owns the one connection to the local database file and
// hands the same connection to every service that depends on the pool. Started
// before those services and stopped after them; any thread may acquire and release.
#pragma once

#include "context/base_service.h"
#include "data/i_data_connection.h"
#include "data/i_data_connection_pool.h"
#include "data/sqlite/sqlite_credentials.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/mutex.hpp>
#include <string>

namespace vemo::data::sqlite {

class SqliteConnectionPool : public context::BaseService<SqliteConnectionPool>, public IDataConnectionPool {
public:
    SqliteConnectionPool(const std::string& databasePath, const SqliteCredentials& credentials);
    ~SqliteConnectionPool() override;

    // Empty unless the service is started.
    boost::shared_ptr<IDataConnection> acquireConnection() override;
    // Accepts the pool's own connection (an empty one while the pool holds
    // none) any number of times; throws std::runtime_error "invalid_release"
    // for another connection, "late_release" for one returned after a stop.
    void releaseConnection(boost::shared_ptr<IDataConnection> connection) override;

protected:
    bool onStart() override;
    // Closes the connection; statements still alive keep the object, closed.
    bool onStop() override;

private:
    boost::mutex mutex_;
    std::string databasePath_;
    SqliteCredentials credentials_;
    boost::shared_ptr<IDataConnection> connection_;
};

} // namespace vemo::data::sqlite
