/*
 * Checks the JSON form of log records in both directions: the words that stand for the levels, a
 * text record sent through toJson and back, and a record whose payload is itself JSON. Levels are
 * plain integers from 0 to LOG_LEVEL_FATAL, which is why they can index the word list directly.
 * Refused input has to surface as an exception.
 */
#include "system/util/log_data_json.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

using pilotdeck::test::parseJson;

TEST(LogDataJsonTest, level_words_map_both_ways_and_refuse_the_rest)
{
    const char* words[] = {"debug", "info", "warn", "error", "fatal"};
    for (LogLevel level = 0; level <= LOG_LEVEL_FATAL; ++level) {
        EXPECT_EQ(logLevelToJsonWord(level), words[level]);
        EXPECT_EQ(logLevelFromJsonWord(Json::Value(words[level])), level);
    }
    EXPECT_THROW(logLevelToJsonWord(5), std::runtime_error);
    // Words are matched with their case, so "Info" is refused although "info" is accepted.
    EXPECT_THROW(logLevelFromJsonWord(Json::Value("Info")), std::runtime_error);
    try {
        logLevelFromJsonWord(Json::Value(1));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "value of log level is not string");
    }
}

TEST(LogDataJsonTest, text_record_round_trips)
{
    vemo::system::util::LogData record("vemo.test", LOG_LEVEL_WARN, std::string("careful"));
    Json::Value json = vemo::core::toJson(record);
    EXPECT_EQ(json, parseJson(R"({"logSource":"vemo.test","logLevel":"warn","isJsonLog":false,"stringOfLog":"careful"})"));
    const auto back = vemo::core::fromJson<vemo::system::util::LogData>(json);
    EXPECT_EQ(back.logSource, "vemo.test");
    EXPECT_EQ(back.logLevel, LOG_LEVEL_WARN);
    EXPECT_FALSE(back.isJsonLog);
    EXPECT_EQ(back.stringOfLog, "careful");
    // The JSON above carries no time, so decoding has to give the record one.
    EXPECT_FALSE(back.logTime.empty());
}

TEST(LogDataJsonTest, json_record_decodes_to_its_compact_text)
{
    // The flag arrives as the number 1, which converts to true; the string "yes" further down has
    // no such conversion and throws.
    const auto back = vemo::core::fromJson<vemo::system::util::LogData>(
        parseJson(R"({"logSource":"s","logLevel":"info","isJsonLog":1,"jsonOfLog":{"k" : [ 1 ]}})"));
    EXPECT_TRUE(back.isJsonLog);
    EXPECT_EQ(back.stringOfLog, "{\"k\":[1]}");
    EXPECT_EQ((*back.jsonOfLog)["k"][0], 1);
    EXPECT_THROW(vemo::core::fromJson<vemo::system::util::LogData>(
                     parseJson(R"({"logSource":"s","logLevel":"info","isJsonLog":"yes"})")),
                 Json::LogicError);
}

} // namespace
} // namespace vemo::system::util
