/*
 * Follows a connection pool through its life as a service: start opens the database, acquires
 * share one connection, and stop closes it. Most tests drive the pool directly and check what a
 * release does in each state, by exception text and by log. The last test places the pool in an
 * application context with a service that depends on it, to prove that starts and stops happen in
 * the order the connection needs.
 */
#include "data/sqlite/sqlite_connection_pool.h"

#include "context/application_context.h"
#include "context/base_service.h"
#include "context/service_dependency.h"
#include "data/i_data_query.h"
#include "sdk/data/sqlite/sqlite_test_fixture.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeindex>

namespace vemo::data::sqlite {
namespace {

using Texts = std::vector<std::string>;

// Serves both as the expected service type and as the source name under which the pool's log lines
// are looked up.
constexpr const char* kPoolSource = "vemo.data.sqlite.SqliteConnectionPool";

class SqliteConnectionPoolTest : public SqliteTestFixture {
protected:
    boost::shared_ptr<SqliteConnectionPool> makePool(const SqliteCredentials& credentials = {}) {
        return boost::make_shared<SqliteConnectionPool>(path("data.db"), credentials);
    }

    // The text of the std::runtime_error that a release throws, "" when none.
    static std::string releaseError(IDataConnectionPool& pool, const boost::shared_ptr<IDataConnection>& connection) {
        // Turns the exception into text, so that a test can compare refused and accepted releases
        // in one line. Another exception type is not caught and fails the test.
        try {
            pool.releaseConnection(connection);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(SqliteConnectionPoolTest, provides_the_pool_interface)
{
    auto pool = makePool();
    EXPECT_EQ(pool->getServiceType(), kPoolSource);
    EXPECT_EQ(pool->getProvides(), std::vector<std::type_index>{typeid(IDataConnectionPool)});
}

TEST_F(SqliteConnectionPoolTest, an_empty_path_fails_to_start_and_hands_out_nothing)
{
    auto pool = boost::make_shared<SqliteConnectionPool>("", SqliteCredentials{});
    EXPECT_FALSE(pool->start());
    EXPECT_FALSE(pool->acquireConnection());
}

TEST_F(SqliteConnectionPoolTest, a_start_creates_the_file_and_every_acquire_gets_the_same_connection)
{
    auto pool = makePool();
    // Before the first start an acquire returns an empty pointer and does not throw or open the
    // file.
    EXPECT_FALSE(pool->acquireConnection());

    ASSERT_TRUE(pool->start());

    EXPECT_TRUE(boost::filesystem::exists(path("data.db")));
    auto first = pool->acquireConnection();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isOpen());
    EXPECT_EQ(pool->acquireConnection(), first);
    EXPECT_EQ(releaseError(*pool, first), "");
    // The pool keeps no count of acquires, so giving the shared connection back again is accepted.
    EXPECT_EQ(releaseError(*pool, first), "");
}

TEST_F(SqliteConnectionPoolTest, a_stop_closes_and_drops_the_connection)
{
    auto pool = makePool();
    ASSERT_TRUE(pool->start());
    auto handedOut = pool->acquireConnection();

    ASSERT_TRUE(pool->stop());

    // Stop closes the connection itself, even for a caller who still holds a pointer to it.
    EXPECT_FALSE(handedOut->isOpen());
    EXPECT_FALSE(pool->acquireConnection());
    // An empty release is accepted once the pool is stopped, since an acquire made then returns
    // just that. On a running pool it is an invalid release.
    EXPECT_EQ(releaseError(*pool, {}), "");

    ASSERT_TRUE(pool->start());
    auto fresh = pool->acquireConnection();
    ASSERT_TRUE(fresh);
    // The old pointer is still held here, so the new connection cannot have reused its address and
    // the comparison is reliable.
    EXPECT_NE(fresh, handedOut);
    EXPECT_TRUE(fresh->isOpen());
}

TEST_F(SqliteConnectionPoolTest, releases_the_pool_did_not_hand_out_throw_after_logging)
{
    auto pool = makePool();
    ASSERT_TRUE(pool->start());
    auto own = pool->acquireConnection();

    EXPECT_EQ(releaseError(*pool, SqliteConnection::create()), "invalid_release");
    EXPECT_EQ(releaseError(*pool, {}), "invalid_release");
    ASSERT_TRUE(pool->stop());
    // The pool's own connection, valid until now, is refused because of the stop; the error text
    // differs from that for a foreign connection.
    EXPECT_EQ(releaseError(*pool, own), "late_release");

    // The log is compared as a whole, so order and number of lines count: two for the start, one
    // for each of the two invalid releases, two for the stop and one for the late release.
    EXPECT_EQ(logged(kPoolSource),
              (Texts{"Starting up service...", "Successfully start service",
                     "Releasing connection not aquired by this pool", "Releasing connection not aquired by this pool",
                     "Shuting down service...", "Successfully stopped service",
                     "Releasing connection after service stopped"}));
}

TEST_F(SqliteConnectionPoolTest, wrong_credentials_fail_the_start)
{
    FastHashes fastHashes;
    {
        // The block drops this connection before the pools open the same file. Once a user exists,
        // a login is required.
        auto setup = openConnection();
        ASSERT_TRUE(setup->addUser({std::string("dbuser"), std::string("right")}, true));
    }
    auto wrong = makePool({std::string("dbuser"), std::string("wrong")});
    auto right = makePool({std::string("dbuser"), std::string("right")});

    // A failed login fails the start and leaves the pool empty, and it does not keep the second
    // pool from opening the database.
    EXPECT_FALSE(wrong->start());
    EXPECT_FALSE(wrong->acquireConnection());
    EXPECT_TRUE(right->start());
}

// A service that keeps the pool's connection while it runs, as the settings
// services do.
class SettingsLikeService : public context::BaseService<SettingsLikeService> {
public:
    // Registers the address of the member, which is already constructed when the constructor body
    // runs. The registry learns from it that the pool has to be running first.
    SettingsLikeService() : pool_("Data Connection Pool", false) { addDepend(&pool_); }

    boost::shared_ptr<IDataConnection> connection;

protected:
    bool onStart() override {
        // Relies on the pool being started already; an unstarted pool would give an empty pointer,
        // and the checks below would turn that into a failed start.
        connection = pool_.get()->acquireConnection();
        auto create = connection ? connection->prepare("CREATE TABLE IF NOT EXISTS settings(k TEXT)") : nullptr;
        return create && create->executeScalar();
    }
    // Has to run while the pool is still up. After the pool's stop the release would throw, and
    // this service would report a failed stop.
    bool onStop() override {
        try {
            pool_.get()->releaseConnection(connection);
        } catch (const std::runtime_error&) {
            return false;
        }
        // Dropped only after the release was accepted.
        connection.reset();
        return true;
    }

private:
    context::ServiceDependency<IDataConnectionPool> pool_;
};

TEST_F(SqliteConnectionPoolTest, the_registry_starts_the_pool_before_its_users_and_stops_it_after)
{
    context::ApplicationContext registry;
    auto pool = makePool();
    auto settings = boost::make_shared<SettingsLikeService>();
    // Added before the pool it depends on, so a registry that merely followed the order of
    // registration would start the two the wrong way round.
    registry.addService(settings);
    registry.addService(pool);

    // Only the settings service is asked for; the pool's Started status below shows that its
    // dependency was started with it.
    ASSERT_TRUE(registry.startService(context::IContext::ServicePtr(settings)));
    EXPECT_EQ(pool->getStatus(), context::ServiceStatus::Started);
    EXPECT_EQ(settings->connection, pool->acquireConnection());

    registry.stopAllServices();
    EXPECT_EQ(settings->getStatus(), context::ServiceStatus::Stopped);
    EXPECT_EQ(pool->getStatus(), context::ServiceStatus::Stopped);
}

} // namespace
} // namespace vemo::data::sqlite
