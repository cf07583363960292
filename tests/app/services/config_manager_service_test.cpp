/*
 * Runs the configuration service against a real SQLite file and compares what it answers with what
 * the sqlite3 command sees in the table. Values go in as typed any objects, are stored as text and
 * come back as optional strings, empty when there is no row. Several tests also change the table
 * from outside, to produce states the service does not create itself, such as a missing table or a
 * NULL value. The service has to be started through the context before reads and writes work.
 */
#include "services/config_manager_service.h"

#include "app/services/data_service_fixture.h"
#include "host_api/services/config_value_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ConfigManagerServiceTest : public DataServiceFixture<ConfigManagerService> {
protected:
    // quote() puts text in quotes, so the text '2' differs from the number 2 in the output. The
    // order by key keeps the comparison stable.
    std::string rows() { return sqlite("SELECT key, quote(value) FROM pd_config ORDER BY key;"); }
};

TEST_F(ConfigManagerServiceTest, first_start_creates_pd_config_without_a_refused_statement_and_later_starts_find_it)
{
    ASSERT_TRUE(context.startAllServices());
    // The output is compared whole, so any further table or index would fail this too.
    EXPECT_EQ(sqlite(".schema"), "CREATE TABLE pd_config (key VARCHAR(255) PRIMARY KEY, value TEXT);\n");
    // Made before it is read: the data layer refuses nothing on the new database.
    EXPECT_TRUE(log.textsFrom(sqliteSource).empty());
    ASSERT_TRUE(service->setValue("language", std::string("en")));

    log.clear();
    // Only the service restarts and the file stays. The table must be found without a refused
    // statement, and the value written before must still be there.
    ASSERT_TRUE(restart());
    EXPECT_TRUE(log.textsFrom(sqliteSource).empty());
    EXPECT_EQ(service->getValue("language"), QString("en"));
}

// The text each value type is stored as; "-" marks a value that is refused.
TEST_F(ConfigManagerServiceTest, values_are_stored_as_the_text_of_their_type)
{
    // Floating-point values keep six significant digits, so 1234567 becomes 1.23457e+06. Types
    // outside the supported set are refused, not converted, even close ones such as unsigned or a
    // plain C string.
    struct Case {
        const char* name;
        boost::any value;
        const char* stored;
    };
    const Case cases[] = {
        {"bool true", true, "true"},
        {"bool false", false, "false"},
        {"int", 7, "7"},
        {"negative int", -7, "-7"},
        {"float", 0.1f, "0.1"},
        {"large float", 1234567.0f, "1.23457e+06"},
        {"double", 0.5, "0.5"},
        {"double past six digits", 3.14159265, "3.14159"},
        {"UTF-8 string", std::string("gr\xc3\xbcn"), "gr\xc3\xbcn"},
        {"wide string", std::wstring(L"gr\u00fcn"), "gr\xc3\xbcn"},
        {"QString", QString("a'b; DROP TABLE pd_config"), "a'b; DROP TABLE pd_config"},
        {"unsigned", 7u, "-"},
        {"long long", 7LL, "-"},
        {"C string", "text", "-"},
        {"empty any", boost::any(), "-"},
    };
    ASSERT_TRUE(context.startAllServices());
    for (const Case& c : cases) {
        const QString key = QString("key.") + c.name;
        // Every case starts from a known value under its own key, so a refused write can be seen
        // to leave the old text in place.
        ASSERT_TRUE(service->setValue(key, std::string("before")));
        const bool refused = std::string(c.stored) == "-";
        EXPECT_EQ(service->setValue(key, c.value), !refused) << c.name;
        EXPECT_EQ(service->getValue(key), QString::fromUtf8(refused ? "before" : c.stored)) << c.name;
        EXPECT_EQ(configValueToText(c.value).has_value(), !refused) << c.name;
    }
    // Refused cases count as well, since their rows were made by the first write.
    EXPECT_EQ(sqlite("SELECT count(*) FROM pd_config;"), std::to_string(std::size(cases)) + "\n");
    EXPECT_EQ(sqlite("SELECT value FROM pd_config WHERE key='key.large float';"), "1.23457e+06\n");
}

TEST_F(ConfigManagerServiceTest, a_key_has_one_row_and_removing_is_true_only_for_a_row_that_went)
{
    ASSERT_TRUE(context.startAllServices());
    EXPECT_TRUE(service->setValue("k", 1));
    EXPECT_TRUE(service->setValue("k", 2));
    // The second write replaced the row, and the int was stored as text.
    EXPECT_EQ(rows(), "k|'2'\n");
    EXPECT_TRUE(service->removeValue("k"));
    EXPECT_FALSE(service->removeValue("k"));
    EXPECT_FALSE(service->getValue("k"));
    EXPECT_EQ(rows(), "");
}

TEST_F(ConfigManagerServiceTest, list_writes_and_removals_stop_at_the_first_failure)
{
    ASSERT_TRUE(context.startAllServices());
    // The unsigned 2 is refused. The row for a, written before it, stays, and c is never reached:
    // a list is not undone as a whole.
    EXPECT_FALSE(service->setValues({"a", "b", "c"}, {1, 2u, 3}));
    EXPECT_EQ(rows(), "a|'1'\n");
    // Fewer values than keys: nothing at all is written.
    EXPECT_FALSE(service->setValues({"x", "y"}, {true}));
    EXPECT_EQ(rows(), "a|'1'\n");
    EXPECT_TRUE(service->setValues({"b", "c"}, {QString("2"), QString("3")}));

    // The missing key counts as a failure. By then a is gone, while b, which comes after it, is
    // kept.
    EXPECT_FALSE(service->removeValues({"a", "absent", "b"}));
    EXPECT_EQ(rows(), "b|'2'\nc|'3'\n");
    EXPECT_TRUE(service->removeValues({"b", "c"}));
    EXPECT_EQ(rows(), "");
}

TEST_F(ConfigManagerServiceTest, get_values_gives_one_entry_per_key_and_a_null_row_reads_empty_text)
{
    ASSERT_TRUE(context.startAllServices());
    ASSERT_TRUE(service->setValue("layers.grid.visible", true));
    // The service refuses an empty value, so a NULL row has to be inserted from outside.
    sqlite("INSERT INTO pd_config VALUES ('written.elsewhere', NULL);");
    const auto values =
        service->getValues({"layers.grid.visible", "absent", "layers.grid.visible", "written.elsewhere"});
    // Three entries for four requested keys, as the repeated key falls together in the map. A
    // missing row gives none and a NULL row gives empty text, so the two can be told apart.
    const std::map<QString, boost::optional<QString>> expected{
        {"layers.grid.visible", QString("true")}, {"absent", boost::none}, {"written.elsewhere", QString("")}};
    EXPECT_EQ(values, expected);
    EXPECT_TRUE(service->getValues({}).empty());
}

TEST_F(ConfigManagerServiceTest, without_a_running_database_reads_are_empty_and_writes_false)
{
    // Used for two different states: a service not yet started, and a running one whose table is
    // gone. The trace text tells which of them failed.
    const auto expectNothingWorks = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(service->getValue("k"));
        EXPECT_FALSE(service->setValue("k", 1));
        EXPECT_FALSE(service->removeValue("k"));
        // The requested key still has an entry, only without a value, so at() does not throw.
        EXPECT_EQ(service->getValues({"k"}).at("k"), boost::none);
        EXPECT_FALSE(service->setValues({"k"}, {1}));
        // Empty lists touch nothing, so they succeed.
        EXPECT_TRUE(service->setValues({}, {}));
        EXPECT_TRUE(service->removeValues({}));
    };
    expectNothingWorks("before the first start");
    ASSERT_TRUE(context.startAllServices());
    sqlite("DROP TABLE pd_config;");
    expectNothingWorks("after the table went away");
}

TEST_F(ConfigManagerServiceTest, a_table_that_cannot_be_made_fails_the_start_and_gives_the_connection_back)
{
    // An index holds the table's name: the creation fails.
    sqlite("CREATE TABLE other (x); CREATE INDEX pd_config ON other (x);");
    EXPECT_FALSE(context.startAllServices());
    EXPECT_EQ(service->getStatus(), context::ServiceStatus::Stopped);
    EXPECT_FALSE(service->setValue("k", 1));

    sqlite("DROP INDEX pd_config;");
    // The same service object is started again once the name is free, so the failed start must not
    // leave it in a state that blocks a new one.
    ASSERT_TRUE(context.startService(service));
    EXPECT_TRUE(service->setValue("k", 1));
}

TEST_F(ConfigManagerServiceTest, a_release_the_pool_refuses_fails_the_stop)
{
    ASSERT_TRUE(context.startAllServices());
    // Stopped behind the service's back, the pool refuses the late release.
    ASSERT_TRUE(pool->stop());
    EXPECT_FALSE(service->stop());
    // After the failed stop the status stays Started, so the service does not claim to have let go
    // of its connection.
    EXPECT_EQ(service->getStatus(), context::ServiceStatus::Started);
}

TEST_F(ConfigManagerServiceTest, account_values_never_reach_the_log)
{
    ASSERT_TRUE(context.startAllServices());
    ASSERT_TRUE(service->setValue("login_userToken", std::string("{\"accessToken\": \"s3cr3t-token\"}")));
    // Without the table, the next write and read both fail. Error messages are a likely place for
    // a value to slip into the log, so this path is tested besides the successful write.
    sqlite("DROP TABLE pd_config;");
    EXPECT_FALSE(service->setValue("login_userToken", std::string("s3cr3t-token")));
    EXPECT_FALSE(service->getValue("login_userToken"));
    const auto sqliteLines = log.textsFrom(sqliteSource);
    // There must be lines to search: on an empty log the loop below would pass without checking
    // anything.
    EXPECT_FALSE(sqliteLines.empty());
    // The service logs under its id, "<type>#0".
    EXPECT_FALSE(log.textsFrom(service->getServiceId()).empty());
    // Both the data layer and the service itself handle the value, so the lines of each are
    // searched.
    for (const auto& source : {std::string(sqliteSource), service->getServiceId()})
        for (const auto& line : log.textsFrom(source)) EXPECT_THAT(line, Not(HasSubstr("s3cr3t"))) << source;
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
