/*
 * Exercises a SQLite connection against real files in a temporary folder: opening, reopening,
 * closing, preparing statements and reading the last row id. Every test has its own fixture, so
 * the database file starts out missing and the captured log starts empty. Failures come back as
 * false or an empty pointer, and the log checks pin down which of them also write a line and which
 * stay silent.
 */
#include "data/sqlite/sqlite_connection.h"

#include "data/i_data_query.h"
#include "data/i_data_reader.h"
#include "data/i_scalar_reader.h"
#include "sdk/data/sqlite/sqlite_test_fixture.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace vemo::data::sqlite {
namespace {

using Texts = std::vector<std::string>;
using SqliteConnectionTest = SqliteTestFixture;

TEST_F(SqliteConnectionTest, open_creates_a_missing_file_and_describes_the_connection)
{
    const std::string file = path("data.db");
    auto connection = SqliteConnection::create();
    EXPECT_FALSE(connection->isOpen());
    EXPECT_EQ(connection->connectionString(), "");

    ASSERT_TRUE(connection->open(file, {}));

    EXPECT_TRUE(connection->isOpen());
    EXPECT_TRUE(boost::filesystem::exists(file));
    EXPECT_EQ(connection->providerName(), "sqlite");
    EXPECT_EQ(connection->databasePath(), file);
    EXPECT_EQ(connection->connectionString(), "sqlite:" + file + "?mode=readwrite&create=yes");
}

TEST_F(SqliteConnectionTest, open_in_a_missing_folder_fails_with_the_open_line)
{
    // SQLite can create a missing database file but not its parent folders, so the open fails with
    // result code 14, logged as 0000000E in hexadecimal.
    const std::string file = path("no/such/folder/data.db");
    auto connection = SqliteConnection::create();

    EXPECT_FALSE(connection->open(file, {}));

    EXPECT_FALSE(connection->isOpen());
    EXPECT_EQ(logged(), Texts{"Failed to open databsae " + file + ": 0000000E unable to open database file"});
}

TEST_F(SqliteConnectionTest, prepare_on_a_closed_connection_is_empty_and_silent)
{
    auto connection = openConnection();
    connection->close();
    // The second close shows that closing an already closed connection does nothing and logs
    // nothing.
    connection->close();

    EXPECT_FALSE(connection->prepare("SELECT 1"));
    EXPECT_TRUE(logged().empty());
}

TEST_F(SqliteConnectionTest, prepare_of_bad_sql_logs_sqlites_message_once)
{
    auto connection = openConnection();

    EXPECT_FALSE(connection->prepare("SELEC 1"));

    EXPECT_EQ(logged(), Texts{"Failed to prepare statement: SELEC 1: 00000001 near \"SELEC\": syntax error"});
}

TEST_F(SqliteConnectionTest, probing_a_missing_table_logs_one_prepare_line)
{
    auto connection = openConnection();

    EXPECT_FALSE(connection->prepare("SELECT * FROM settings"));

    EXPECT_EQ(logged().size(), 1u);
}

TEST_F(SqliteConnectionTest, last_insert_row_id_keeps_all_64_bits)
{
    auto connection = openConnection();
    ASSERT_TRUE(run(*connection, "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT)"));
    // 5000000000 is above 2^32 (4294967296), so an id cut to 32 bits would come back as 705032704.
    ASSERT_TRUE(run(*connection, "INSERT INTO t(id, v) VALUES(5000000000, 'x')"));

    int64_t rowId = 0;
    EXPECT_TRUE(connection->lastInsertRowId(rowId));
    EXPECT_EQ(rowId, 5000000000);

    connection->close();
    EXPECT_FALSE(connection->lastInsertRowId(rowId));
}

TEST_F(SqliteConnectionTest, statements_keep_a_closed_connection_alive_and_see_it_closed)
{
    auto connection = openConnection();
    ASSERT_TRUE(run(*connection, "CREATE TABLE t(v INTEGER)"));
    auto query = connection->prepare("INSERT INTO t(v) VALUES(1)");
    ASSERT_TRUE(query);
    auto scalar = query->executeScalar();
    ASSERT_TRUE(scalar);
    EXPECT_EQ(scalar->affectedRows(), 1);

    connection->close();
    // The test gives up its own pointer here, so the connection found through the query below is
    // alive because the query shares ownership of it.
    connection.reset();

    ASSERT_TRUE(query->connection());
    EXPECT_FALSE(query->connection()->isOpen());
    // The count is looked up when asked for, not stored at execution: the same scalar that
    // answered 1 answers -1 once the connection is closed.
    EXPECT_EQ(scalar->affectedRows(), -1);
}

TEST_F(SqliteConnectionTest, reopening_switches_to_the_new_file)
{
    auto connection = openConnection("first.db");
    ASSERT_TRUE(run(*connection, "CREATE TABLE only_in_first(v INTEGER)"));

    ASSERT_TRUE(connection->open(path("second.db"), {}));

    EXPECT_EQ(connection->databasePath(), path("second.db"));
    // The table exists in first.db alone, so a failing prepare proves that statements now run
    // against second.db.
    EXPECT_FALSE(connection->prepare("SELECT * FROM only_in_first"));
}

} // namespace
} // namespace vemo::data::sqlite
