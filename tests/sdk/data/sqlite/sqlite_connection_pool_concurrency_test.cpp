/*
 * Puts several threads on one SQLite connection pool, which hands the same connection to each
 * caller. The first test lets them insert rows at the same time and counts the result after they
 * are joined. The second keeps acquiring and releasing while the main thread stops the pool, and
 * accepts a late release as the one permitted error. Atomics carry the counts and the stop signal
 * between threads.
 */
#include "data/sqlite/sqlite_connection_pool.h"

#include "data/i_data_query.h"
#include "data/i_data_reader.h"
#include "data/i_scalar_reader.h"
#include "sdk/data/sqlite/sqlite_test_fixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vemo::data::sqlite {
namespace {

using SqliteConnectionPoolConcurrencyTest = SqliteTestFixture;

TEST_F(SqliteConnectionPoolConcurrencyTest, threads_sharing_the_connection_lose_no_row)
{
    auto pool = boost::make_shared<SqliteConnectionPool>(path("data.db"), SqliteCredentials{});
    ASSERT_TRUE(pool->start());
    ASSERT_TRUE(run(*pool->acquireConnection(), "CREATE TABLE t(thread INTEGER, n INTEGER)"));
    constexpr int kThreads = 4;
    constexpr int kRows = 50;
    std::atomic<int> failures{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t; the other
        // captures are references to objects that outlive the join.
        threads.emplace_back([&, t] {
            auto connection = pool->acquireConnection();
            for (int n = 0; n < kRows; ++n) {
                auto insert = connection->prepare("INSERT INTO t(thread, n) VALUES(?, ?)");
                // Bind positions count from 1, while the reader's columns below count from 0. A
                // failure at any step ends the chain and is counted once for that row.
                const bool ok = insert && insert->bindInt(1, t) && insert->bindInt(2, n) && insert->executeScalar();
                failures += ok ? 0 : 1;
            }
            pool->releaseConnection(connection);
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(failures.load(), 0);
    // The temporary pointer to the query is gone before the first getInt, so the reader has to
    // stay usable without it. The second count shows that each thread's own number was stored.
    auto reader = pool->acquireConnection()->prepare("SELECT count(*), count(DISTINCT thread) FROM t")->executeReader();
    int rows = 0;
    int distinct = 0;
    ASSERT_TRUE(reader && reader->getInt(0, rows) && reader->getInt(1, distinct));
    // 4 threads with 50 rows each must give 200.
    EXPECT_EQ(rows, kThreads * kRows);
    EXPECT_EQ(distinct, kThreads);
}

TEST_F(SqliteConnectionPoolConcurrencyTest, acquires_racing_a_stop_get_the_connection_or_nothing)
{
    auto pool = boost::make_shared<SqliteConnectionPool>(path("data.db"), SqliteCredentials{});
    ASSERT_TRUE(pool->start());
    std::atomic<bool> stopped{false};
    std::atomic<int> lateReleases{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            while (!stopped) {
                auto connection = pool->acquireConnection();
                // A stop may fall between the acquire and this release, which then throws. Caught
                // here because an exception leaving a thread function ends the process.
                try {
                    pool->releaseConnection(connection);
                } catch (const std::runtime_error& error) {
                    EXPECT_STREQ(error.what(), "late_release");
                    ++lateReleases;
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The flag is set only after the stop has finished, so the threads keep calling across the
    // whole shutdown. EXPECT lets the test reach the joins; returning early would destroy running
    // threads and terminate the process.
    EXPECT_TRUE(pool->stop());
    stopped = true;
    for (auto& thread : threads) {
        thread.join();
    }

    EXPECT_FALSE(pool->acquireConnection());
    // A thread can hold at most one connection from before the stop. Later acquires return
    // nothing, and releasing nothing after a stop does not throw, so three threads give at most
    // three late releases.
    EXPECT_LE(lateReleases.load(), 3);
}

} // namespace
} // namespace vemo::data::sqlite
