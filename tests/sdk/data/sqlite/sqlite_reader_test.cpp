/*
 * Checks how a reader walks its rows, converts NULL columns and reports the end or an error.
 * Executing a query already fetches the first row, so callers test hasRow(), read the columns and
 * then call next(). The queries here are temporaries, which the reader itself has to keep alive.
 */
#include "data/sqlite/sqlite_reader.h"

#include "data/i_data_query.h"
#include "sdk/data/sqlite/sqlite_test_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vemo::data::sqlite {
namespace {

using Texts = std::vector<std::string>;
using SqliteReaderTest = SqliteTestFixture;

TEST_F(SqliteReaderTest, null_columns_read_as_empty_text_but_refused_blob)
{
    auto connection = openConnection();
    auto reader = connection->prepare("SELECT NULL, NULL")->executeReader();
    ASSERT_TRUE(reader && reader->hasRow());

    // Both outputs start with old content, to show that it is overwritten: NULL text succeeds as
    // "", while a NULL blob is refused but still empties the vector.
    std::string text = "old";
    std::vector<uint8_t> blob{1};
    EXPECT_TRUE(reader->getString(0, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(reader->getBlob(1, blob));
    EXPECT_TRUE(blob.empty());
}

TEST_F(SqliteReaderTest, rows_are_read_in_order_and_the_end_stays_the_end)
{
    auto connection = openConnection();
    auto reader = connection->prepare("VALUES(1), (2), (3)")->executeReader();
    ASSERT_TRUE(reader);
    std::vector<int> seen;
    while (reader->hasRow()) {
        int value = 0;
        reader->getInt(0, value);
        seen.push_back(value);
        // Advancing comes last in the loop; calling next() before the first read would lose row 1.
        reader->next();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(reader->next(), SQLITE_DONE);
    EXPECT_FALSE(reader->hasRow());
}

TEST_F(SqliteReaderTest, a_step_error_in_the_middle_is_returned_and_logged_once)
{
    auto connection = openConnection();
    // Row 1 is good and row 2 fails: the lowest 64-bit integer has no positive counterpart, so
    // SQLite's abs() raises an overflow error. It is written as a subtraction because
    // 9223372036854775808 alone doesn't fit an integer literal and would be read as a real.
    const std::string sql =
        "WITH n(x) AS (VALUES(1), (2), (3)) "
        "SELECT CASE WHEN x = 2 THEN abs(-9223372036854775807 - 1) ELSE x END FROM n";
    auto reader = connection->prepare(sql)->executeReader();
    ASSERT_TRUE(reader && reader->hasRow());

    EXPECT_EQ(reader->next(), SQLITE_ERROR);
    EXPECT_FALSE(reader->hasRow());
    // Another call after the error must not add a second line, which the exact comparison of the
    // log below verifies.
    reader->next();

    EXPECT_EQ(logged(), Texts{"Failed to read the rows of statement: " + sql + ": 00000001 SQL logic error"});
}

TEST_F(SqliteReaderTest, the_reader_keeps_its_query_alive)
{
    auto connection = openConnection();
    auto reader = connection->prepare("SELECT 'kept'")->executeReader();
    ASSERT_TRUE(reader);
    std::string text;
    EXPECT_TRUE(reader->getString(0, text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(reader->query()->sql(), "SELECT 'kept'");
}

} // namespace
} // namespace vemo::data::sqlite
