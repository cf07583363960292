/*
 * Checks how a log record is built from text, from a Json::Value or from JSON source text, and
 * that isJsonLog, jsonOfLog and stringOfLog stay in step whenever the content is replaced. The
 * value is held through a shared pointer, so copies of a record point at the same JSON while their
 * text stays independent.
 */
#include "system/util/log_data.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <stdexcept>
#include <string>

namespace vemo::system::util {
namespace {

TEST(LogData, text_record_points_at_the_shared_null_value)
{
    // The last argument is a length in bytes: 3 of "hello" leaves "hel".
    const LogData a("s", LOG_LEVEL_WARN, "hello", 3);
    const LogData b("s", LOG_LEVEL_INFO, std::string("x"));
    EXPECT_EQ(a.stringOfLog, "hel");
    EXPECT_FALSE(a.isJsonLog);
    EXPECT_TRUE(a.jsonOfLog->isNull());
    // This compares pointers, not contents. Text records refer to one common null value, so
    // jsonOfLog can be dereferenced whatever the kind of record.
    EXPECT_EQ(a.jsonOfLog, b.jsonOfLog);
    EXPECT_EQ(a.logTime.size(), 23u);
    EXPECT_EQ(LogData().logSource, "");
    EXPECT_EQ(LogData().logLevel, LOG_LEVEL_DEBUG);
}

TEST(LogData, json_record_keeps_the_value_and_its_compact_one_line_text)
{
    // The record takes over this raw pointer, so the test must not delete it.
    auto* value = new Json::Value(Json::objectValue);
    (*value)["list"].append(1);
    (*value)["list"].append("two");
    LogData record("s", LOG_LEVEL_INFO, value);
    EXPECT_TRUE(record.isJsonLog);
    EXPECT_EQ(record.jsonOfLog.get(), value);
    EXPECT_EQ(record.stringOfLog, "{\"list\":[1,\"two\"]}");

    const LogData copy(record);
    EXPECT_EQ(copy.jsonOfLog, record.jsonOfLog);  // shared, not copied

    // A null text is stored as an empty string, and the earlier copy keeps its JSON text.
    record.setStringLog(nullptr);
    EXPECT_FALSE(record.isJsonLog);
    EXPECT_TRUE(record.jsonOfLog->isNull());
    EXPECT_EQ(record.stringOfLog, "");
    EXPECT_EQ(copy.stringOfLog, "{\"list\":[1,\"two\"]}");
}

TEST(LogData, json_from_text_parses_or_throws_with_the_reader_messages)
{
    LogData record("s", LOG_LEVEL_INFO);
    record.setJsonLogByStringOfJson("{ \"a\" : [ 1, 2 ] }");
    EXPECT_TRUE(record.isJsonLog);
    EXPECT_EQ(record.stringOfLog, "{\"a\":[1,2]}");

    const std::string prefix = "LogData::setJsonLogByStringOfJson(), parse failed: ";
    for (const char* bad : {"{\"a\":", "not json", ""}) {
        try {
            record.setJsonLogByStringOfJson(bad);
            // Reached when nothing was thrown; the failure is recorded and the loop goes on to the
            // next input.
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.compare(0, prefix.size(), prefix), 0) << message;
            // Being longer than the prefix shows that the reader's own explanation follows it.
            EXPECT_GT(message.size(), prefix.size()) << bad;
        }
    }
}

TEST(LogData, json_text_is_compact_without_comments_and_with_shortest_reals)
{
    struct Row {
        const char* given;
        const char* text;
    };
    const Row rows[] = {
        {"{ /* why */ \"a\" : 1 // after\n }", "{\"a\":1}"},
        {"// first\n[1, /* between */ 2]\n// last", "[1,2]"},
        {"{\"speed\": 0.6, \"whole\": 2.0}", "{\"speed\":0.6,\"whole\":2.0}"},
    };
    // Comments are accepted on input but must not reach the text, since a line comment would
    // swallow the rest of a one-line record.
    for (const Row& row : rows) {
        LogData record("s", LOG_LEVEL_INFO);
        record.setJsonLogByStringOfJson(row.given);
        EXPECT_EQ(record.stringOfLog, row.text) << row.given;
    }
    // A value that carries a comment of its own.
    auto* value = new Json::Value(1);
    value->setComment(std::string("// one"), Json::commentBefore);
    EXPECT_EQ(LogData("s", LOG_LEVEL_INFO, value).stringOfLog, "1");
}

} // namespace
} // namespace vemo::system::util
