/*
 * Checks the login journal that the service keeps in an SQLite table, by writing through the
 * service and reading the rows back with separate SQL queries, and the other way round. The
 * context must start the service before a test writes or looks up anything, which the fixture
 * does; one test stops it again to see the behaviour without a connection.
 */
#include "services/log_record_manager_service.h"

#include "app/services/data_service_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

class LogRecordManagerServiceTest : public DataServiceFixture<LogRecordManagerService> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a service
    // that did not start.
    void SetUp() override { ASSERT_TRUE(context.startAllServices()); }

    // The stored time of the row with that id.
    QDateTime timeOfRow(int id)
    {
        // stoll stops at the line end after the digits, so the query output needs no trimming.
        const std::string text = sqlite("SELECT time FROM pd_login WHERE id=" + std::to_string(id) + ";");
        return QDateTime::fromMSecsSinceEpoch(std::stoll(text));
    }
};

TEST_F(LogRecordManagerServiceTest, attempts_are_added_with_their_time_and_the_last_success_is_found)
{
    // The service stamps the time itself, so the test can only bracket it between two clock
    // readings.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    service->addLoginRecord("ann@example.com", true);
    service->addLoginRecord("ann@example.com", false);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    EXPECT_EQ(sqlite(".schema"),
              "CREATE TABLE pd_login (id INTEGER PRIMARY KEY AUTOINCREMENT, account VARCHAR(255) NOT NULL, "
              "time BIGINT NOT NULL, log_success BOOL NOT NULL);\n"
              "CREATE TABLE sqlite_sequence(name,seq);\n");
    EXPECT_EQ(sqlite("SELECT id, account, log_success, typeof(time) FROM pd_login;"),
              "1|ann@example.com|1|integer\n2|ann@example.com|0|integer\n");
    const QDateTime first = timeOfRow(1);
    EXPECT_GE(first.toMSecsSinceEpoch(), before);
    EXPECT_LE(first.toMSecsSinceEpoch(), after);
    // Row 2 is newer but failed, so the time of row 1 must be returned.
    EXPECT_EQ(service->getLastLoginTime("ann@example.com"), first);
    EXPECT_EQ(service->getLastLoginTime("ann@example.com")->timeSpec(), Qt::LocalTime);
}

TEST_F(LogRecordManagerServiceTest, last_login_is_the_newest_success_of_exactly_that_account)
{
    service->addLoginRecord("bob", false);
    service->addLoginRecord("ann", true);
    // Added later with an older time: the newest record is the latest added.
    sqlite("INSERT INTO pd_login (account, time, log_success) VALUES ('ann', 1000, 1);");
    sqlite("INSERT INTO pd_login (account, time, log_success) VALUES ('', 2000, 1);");
    struct Case {
        const char* account;
        boost::optional<qint64> time;
    };
    // The match is case-sensitive: "Ann" finds nothing although "ann" has two successes. "bob" has
    // only a failed attempt, which does not count as a login.
    const Case cases[] = {
        {"ann", qint64(1000)},
        {"Ann", boost::none},
        {"bob", boost::none},
        {"nobody", boost::none},
        {"", boost::none},
    };
    for (const Case& c : cases) {
        const auto time = service->getLastLoginTime(c.account);
        const auto milliseconds = time ? boost::make_optional(time->toMSecsSinceEpoch()) : boost::none;
        EXPECT_EQ(milliseconds, c.time) << c.account;
    }
}

TEST_F(LogRecordManagerServiceTest, without_a_connection_nothing_is_recorded_or_found)
{
    ASSERT_TRUE(context.stopService(service));
    service->addLoginRecord("ann", true);
    EXPECT_FALSE(service->getLastLoginTime("ann"));
    // The table made at the first start is still there and empty, so the attempt was dropped
    // without an exception.
    EXPECT_EQ(sqlite("SELECT count(*) FROM pd_login;"), "0\n");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
