/*
 * Checks that a scoped holder takes a connection from a pool when built and hands it back when it
 * goes out of scope. A recording pool stands in for the real one, so the tests can count the
 * releases after the holder's block has closed. The holder is tested with a connection, without
 * one, and with a pool that throws on release.
 */
#include "data/scoped_connection.h"

#include "data/sqlite/sqlite_connection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vemo::data {
namespace {

// Hands out a fixed connection and records what comes back; refuses releases
// when told to.
class RecordingPool : public IDataConnectionPool {
public:
    boost::shared_ptr<IDataConnection> acquireConnection() override { return connection; }
    void releaseConnection(boost::shared_ptr<IDataConnection> released) override {
        // Recorded before the throw, so a refused release is counted as well.
        releases.push_back(released);
        if (refuse) {
            throw std::runtime_error("late_release");
        }
    }

    boost::shared_ptr<IDataConnection> connection;
    std::vector<boost::shared_ptr<IDataConnection>> releases;
    bool refuse = false;
};

TEST(ScopedConnection, holds_the_pools_connection_and_gives_it_back)
{
    RecordingPool pool;
    pool.connection = sqlite::SqliteConnection::create();
    {
        // The inner block ends the holder's life before the releases are checked, while the pool
        // it points to is still alive.
        ScopedConnection scoped(&pool);
        EXPECT_TRUE(scoped);
        EXPECT_EQ(scoped.get(), pool.connection.get());
        EXPECT_EQ(scoped->providerName(), "sqlite");
        EXPECT_EQ(scoped.connection(), pool.connection);
    }
    ASSERT_EQ(pool.releases.size(), 1u);
    EXPECT_EQ(pool.releases[0], pool.connection);
}

TEST(ScopedConnection, an_empty_pool_gives_a_false_holder_that_returns_the_empty_pointer)
{
    RecordingPool pool;
    {
        ScopedConnection scoped(&pool);
        EXPECT_FALSE(scoped);
        EXPECT_EQ(scoped.get(), nullptr);
    }
    // An empty pointer is given back too, so a pool must expect a release for an acquire that
    // returned nothing.
    ASSERT_EQ(pool.releases.size(), 1u);
    EXPECT_FALSE(pool.releases[0]);
}

TEST(ScopedConnection, a_refused_release_does_not_leave_the_destructor)
{
    RecordingPool pool;
    pool.refuse = true;
    // The braces put construction and destruction inside the checked statement. An exception
    // leaving a destructor would normally end the process, so the holder has to swallow the pool's
    // error.
    EXPECT_NO_THROW({ ScopedConnection scoped(&pool); });
    EXPECT_EQ(pool.releases.size(), 1u);
}

} // namespace
} // namespace vemo::data
