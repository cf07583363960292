/*
 * Runs prepared statements against a real database to check binding, execution and what executing
 * reports. The fixture opens one connection and creates table t; each test prepares queries
 * through it, binds values by position, executes, and reads the outcome back through a reader or
 * scalar. An empty pointer means that execution failed, whereas a valid reader without a row means
 * that the statement succeeded and found nothing.
 */
#include "data/sqlite/sqlite_query.h"

#include "data/i_data_reader.h"
#include "data/i_scalar_reader.h"
#include "sdk/data/sqlite/sqlite_test_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace vemo::data::sqlite {
namespace {

class SqliteQueryTest : public SqliteTestFixture {
protected:
    // The base fixture is constructed first, so its folder already exists when openConnection()
    // runs in the initializer list.
    SqliteQueryTest() : connection_(openConnection()) {
        EXPECT_TRUE(run(*connection_, "CREATE TABLE t(k TEXT PRIMARY KEY, i INTEGER, d REAL, b BLOB)"));
    }

    boost::shared_ptr<IDataQuery> prepare(const std::string& sql) {
        auto query = connection_->prepare(sql);
        // ASSERT_TRUE returns from the function without a value, so it can't be used in a helper
        // that returns a pointer; EXPECT_TRUE records the failing SQL instead.
        EXPECT_TRUE(query) << sql;
        return query;
    }

    // As a member of the derived class it is released before the base fixture's folder is
    // destroyed.
    boost::shared_ptr<SqliteConnection> connection_;
};

TEST_F(SqliteQueryTest, binds_outside_the_parameter_range_are_refused)
{
    auto two = prepare("SELECT ?, ?");
    auto none = prepare("SELECT 1");
    auto empty = prepare("");
    // One entry per bind method, so that all of them go through the same index checks in the loop
    // below.
    const std::vector<std::function<bool(IDataQuery&, int)>> binds = {
        [](IDataQuery& q, int i) { return q.bindInt(i, 1); },
        [](IDataQuery& q, int i) { return q.bindInt64(i, 1); },
        [](IDataQuery& q, int i) { return q.bindDouble(i, 1.0); },
        [](IDataQuery& q, int i) { return q.bindFloat(i, 1.0f); },
        [](IDataQuery& q, int i) { return q.bindString(i, "x"); },
        [](IDataQuery& q, int i) { return q.bindBlob(i, {1}); },
    };
    for (size_t n = 0; n < binds.size(); ++n) {
        SCOPED_TRACE(n);
        // Parameter positions start at 1. With two parameters, 1 and 2 are accepted while 0 and 3
        // are refused; a query without parameters refuses even 1.
        EXPECT_FALSE(binds[n](*two, 0));
        EXPECT_TRUE(binds[n](*two, 1));
        EXPECT_TRUE(binds[n](*two, 2));
        EXPECT_FALSE(binds[n](*two, 3));
        EXPECT_FALSE(binds[n](*none, 1));
        EXPECT_FALSE(binds[n](*empty, 1));
    }
}

TEST_F(SqliteQueryTest, parameter_types_are_one_unknown_per_parameter)
{
    // SQLite parameters have no declared type, so the list only tells how many there are: two
    // parameters give {-1, -1}.
    EXPECT_EQ(prepare("SELECT ?, ?")->parameterTypes(), (std::vector<int>{-1, -1}));
    EXPECT_TRUE(prepare("SELECT 1")->parameterTypes().empty());
}

TEST_F(SqliteQueryTest, text_without_a_statement_prepares_but_never_executes)
{
    // SQLite compiles blank text or a lone comment without an error but yields no statement. The
    // query therefore exists and keeps its text, yet has nothing to execute.
    for (const std::string sql : {"", "-- only a comment"}) {
        auto query = prepare(sql);
        EXPECT_EQ(query->sql(), sql);
        EXPECT_EQ(query->parameterCount(), 0);
        EXPECT_FALSE(query->executeReader());
        EXPECT_FALSE(query->executeScalar());
    }
}

TEST_F(SqliteQueryTest, insert_then_select_round_trips_every_type)
{
    auto insert = prepare("INSERT INTO t(k, i, d, b) VALUES(?, ?, ?, ?)");
    ASSERT_TRUE(insert->bindString(1, "key"));
    // Below the 32-bit minimum of -2147483648, so narrowing on the way in or out would change the
    // value.
    ASSERT_TRUE(insert->bindInt64(2, INT64_C(-9000000000)));
    ASSERT_TRUE(insert->bindDouble(3, 0.1));
    ASSERT_TRUE(insert->bindBlob(4, {0, 1, 255}));
    auto written = insert->executeScalar();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->affectedRows(), 1);

    auto select = prepare("SELECT k, i, d, b FROM t WHERE k = ?");
    ASSERT_TRUE(select->bindString(1, "key"));
    auto reader = select->executeReader();
    ASSERT_TRUE(reader && reader->hasRow());
    EXPECT_EQ(reader->columnCount(), 4);
    std::string key;
    int64_t wide = 0;
    double real = 0;
    float narrow = 0;
    std::vector<uint8_t> blob;
    EXPECT_TRUE(reader->getString(0, key));
    EXPECT_TRUE(reader->getInt64(1, wide));
    EXPECT_TRUE(reader->getDouble(2, real));
    // Reads the same REAL column a second time, to cover the narrowing from double to float.
    EXPECT_TRUE(reader->getFloat(2, narrow));
    EXPECT_TRUE(reader->getBlob(3, blob));
    EXPECT_EQ(key, "key");
    EXPECT_EQ(wide, INT64_C(-9000000000));
    // Exact equality holds because SQLite keeps a REAL as an 8-byte double, with no detour through
    // text.
    EXPECT_EQ(real, 0.1);
    EXPECT_EQ(narrow, 0.1f);
    EXPECT_EQ(blob, (std::vector<uint8_t>{0, 1, 255}));
    // Executing already placed the reader on the only row, so the first next() reaches the end.
    EXPECT_EQ(reader->next(), SQLITE_DONE);
    EXPECT_FALSE(reader->hasRow());
}

TEST_F(SqliteQueryTest, text_with_zero_bytes_keeps_every_byte)
{
    // The explicit length is needed: built from the bare literal, the string would stop at the
    // first zero byte and hold just "a".
    const std::string text("a\0b\0", 4);
    auto insert = prepare("INSERT INTO t(k) VALUES(?)");
    ASSERT_TRUE(insert->bindString(1, text));
    ASSERT_TRUE(insert->executeScalar());

    // On text, SQLite's length() stops at the first zero character; the cast to BLOB makes it
    // count all 4 stored bytes.
    auto reader = prepare("SELECT k, length(CAST(k AS BLOB)) FROM t")->executeReader();
    ASSERT_TRUE(reader && reader->hasRow());
    std::string back;
    int bytes = 0;
    EXPECT_TRUE(reader->getString(0, back));
    EXPECT_TRUE(reader->getInt(1, bytes));
    EXPECT_EQ(back, text);
    EXPECT_EQ(bytes, 4);
}

TEST_F(SqliteQueryTest, a_select_without_matches_has_no_row_at_once)
{
    auto reader = prepare("SELECT k FROM t WHERE k = 'none'")->executeReader();
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->hasRow());
    EXPECT_EQ(reader->next(), SQLITE_DONE);
}

TEST_F(SqliteQueryTest, a_constraint_violation_executes_to_an_empty_reader)
{
    // k is the primary key, so inserting 'dup' again breaks its uniqueness. Preparing still
    // succeeds; the violation appears when the statement is executed.
    ASSERT_TRUE(run(*connection_, "INSERT INTO t(k) VALUES('dup')"));
    auto insert = prepare("INSERT INTO t(k) VALUES('dup')");
    EXPECT_FALSE(insert->executeReader());
    EXPECT_FALSE(insert->executeScalar());
    // Covers the connection's log source, the default of logged(): a refused insert writes no line
    // there.
    EXPECT_TRUE(logged().empty());
}

TEST_F(SqliteQueryTest, executing_again_uses_the_newly_bound_values)
{
    auto insert = prepare("INSERT INTO t(k, i) VALUES(?, ?)");
    // The same query is bound and executed three times without an explicit reset. If old values
    // stuck, the second insert would repeat key "k0" and fail; with fresh ones the sum is 0 + 1 +
    // 2 = 3.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(insert->bindString(1, "k" + std::to_string(i)));
        ASSERT_TRUE(insert->bindInt(2, i));
        ASSERT_TRUE(insert->executeScalar());
    }
    auto reader = prepare("SELECT sum(i), count(*) FROM t")->executeReader();
    ASSERT_TRUE(reader && reader->hasRow());
    int sum = 0;
    int count = 0;
    reader->getInt(0, sum);
    reader->getInt(1, count);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(count, 3);
}

TEST_F(SqliteQueryTest, an_empty_blob_binds_null)
{
    auto insert = prepare("INSERT INTO t(k, b) VALUES('k', ?)");
    // An empty vector is stored as NULL and not as a zero-length blob, so a reader of the table
    // can't tell "empty" from "absent".
    ASSERT_TRUE(insert->bindBlob(1, {}));
    ASSERT_TRUE(insert->executeScalar());
    auto reader = prepare("SELECT b IS NULL FROM t")->executeReader();
    int isNull = 0;
    ASSERT_TRUE(reader && reader->getInt(0, isNull));
    EXPECT_EQ(isNull, 1);
}

} // namespace
} // namespace vemo::data::sqlite
