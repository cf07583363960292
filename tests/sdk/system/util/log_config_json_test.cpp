/*
 * Checks that a logging configuration is read from JSON with defaults for what is absent, refused
 * with a trail of log messages when a field is wrong, and written back without loss.
 * parseLogConfig reads the whole configuration, while parseFileLogAppenderConfig and parseLogLevel
 * are also called directly for single parts. The refusal tests capture the default log during the
 * parse and compare its messages in order. A failed parse may leave the configuration partly
 * filled.
 */
#include "system/util/log_config_json.h"
#include "support/json_text.h"

#include "support/default_log_capture.h"

#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

using pilotdeck::test::parseJson;

// Message lines only, without the "Config content" lines that follow each.
std::vector<std::string> refusals(pilotdeck::test::DefaultLogCapture& capture)
{
    std::vector<std::string> lines;
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the rest of the text.
    for (const auto& text : capture.textsFrom("vemo.system.config"))
        if (text.rfind("Config content: ", 0) != 0)
            lines.push_back(text);
    return lines;
}

// Compares only the level and the two source lists. The additional fields of file and publisher
// configurations have to be checked separately.
bool operator==(const LogAppenderConfig& a, const LogAppenderConfig& b)
{
    return a.logLevel == b.logLevel && a.excludeLogSources == b.excludeLogSources
           && a.includeLogSources == b.includeLogSources;
}

TEST(LogConfigJsonTest, empty_object_or_null_reads_as_defaults)
{
    for (const char* text : {"{}", "null"}) {
        LogConfig config;
        // A level other than the default shows that parsing resets the configuration, where one
        // that only skipped absent fields would leave FATAL in place.
        config.global.logLevel = LOG_LEVEL_FATAL;
        ASSERT_TRUE(parseLogConfig(parseJson(text), config)) << text;
        EXPECT_EQ(config.global.logLevel, LOG_LEVEL_INFO);
        EXPECT_EQ(config.console.logLevel, LOG_LEVEL_INFO);
        EXPECT_TRUE(config.files.empty());
        EXPECT_TRUE(config.diagnosisPublishers.empty());
    }
}

TEST(LogConfigJsonTest, file_entry_with_only_a_name_takes_the_defaults)
{
    LogConfig config;
    ASSERT_TRUE(parseLogConfig(parseJson(R"({"files":[{"filename":"app.log"}]})"), config));
    // An assertion that stops the test, because the next line takes a reference to the first
    // entry.
    ASSERT_EQ(config.files.size(), 1u);
    const auto& file = config.files[0];
    EXPECT_EQ(file.filename, "app.log");
    EXPECT_EQ(file.logLevel, LOG_LEVEL_INFO);
    EXPECT_TRUE(file.excludeLogSources.empty());
    EXPECT_TRUE(file.append);
    EXPECT_EQ(file.maxFileSizeMB, 1);
    EXPECT_EQ(file.maxBackupIndex, 5);
    EXPECT_FALSE(file.encrypt);
}

TEST(LogConfigJsonTest, numeric_fields_accept_texts)
{
    FileLogAppenderConfig file;
    // The texts "2" and "3" must arrive as the integers 2 and 3, just as JSON numbers would.
    ASSERT_TRUE(parseFileLogAppenderConfig(
        parseJson(R"({"filename":"a","max_file_size_MB":"2","max_backup_index":"3","logLevel":"debug"})"), file));
    EXPECT_EQ(file.maxFileSizeMB, 2);
    EXPECT_EQ(file.maxBackupIndex, 3);
    EXPECT_EQ(file.logLevel, LOG_LEVEL_DEBUG);
}

TEST(LogConfigJsonTest, refusals_cascade_through_the_enclosing_fields)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // The messages run from the innermost failure outwards. For the file entry without a name the
    // string parser complains first, then the missing child is named, then the fields "filename"
    // and "files". A wrong level has no message of its own and starts directly with "Field:
    // logLevel".
    const Case cases[] = {
        {R"({"global":{"logLevel":"Warn"}})", {"Field: logLevel", "Field: global"}},
        {R"({"console":{"logLevel":2}})", {"Field: logLevel", "Field: console"}},
        {R"({"files":[{"append":false}]})",
         {"Failed to parse string value: config node is not a string", "Child `filename' not found", "Field: filename", "Field: files"}},
        {R"({"diagnosis_publishers":[{"topic":5}]})",
         {"Failed to parse string value: config node is not a string", "Field: topic", "Field: diagnosis_publishers"}},
        {R"({"files":[{"filename":"a","max_backup_index":-1}]})",
         {"Failed to parse numberic value: number is out of range", "Field: max_backup_index", "Field: files"}},
        {R"({"files":[{"filename":"a","max_file_size_MB":70000}]})",
         {"Failed to parse numberic value: number is out of range", "Field: max_file_size_MB", "Field: files"}},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the messages of earlier cases out of the comparison.
        pilotdeck::test::DefaultLogCapture capture;
        LogConfig config;
        EXPECT_FALSE(parseLogConfig(parseJson(c.text), config)) << c.text;
        EXPECT_EQ(refusals(capture), c.lines) << c.text;
    }
}

TEST(LogConfigJsonTest, failing_list_keeps_the_entries_read_before)
{
    pilotdeck::test::DefaultLogCapture capture;
    LogConfig config;
    EXPECT_FALSE(parseLogConfig(parseJson(R"({"files":[{"filename":"a"},{"filename":[]}]})"), config));
    // The second entry fails on its filename and is not added, but the first stays. A caller
    // therefore cannot take a false result to mean an unchanged configuration.
    ASSERT_EQ(config.files.size(), 1u);
    EXPECT_EQ(config.files[0].filename, "a");
}

TEST(LogConfigJsonTest, written_configuration_reads_back_equal)
{
    LogConfig config;
    // One source list is filled here and the other in console, so swapping them in just the writer
    // or just the reader would show up.
    config.global = {LOG_LEVEL_WARN, {"vemo.noisy*"}, {}};
    config.console = {LOG_LEVEL_DEBUG, {}, {"vemo.core*"}};
    FileLogAppenderConfig file;
    file.filename = "logs/app.log";
    // This and the next three values differ from the defaults of true, 1, 5 and false, so a field
    // lost on the way would come back as its default and fail the test.
    file.append = false;
    file.maxFileSizeMB = 9;
    file.maxBackupIndex = 2;
    file.encrypt = true;
    file.logLevel = LOG_LEVEL_ERROR;
    config.files = {file};
    DiagnosisPublisherConfig publisher;
    publisher.topic = "app/log_message";
    publisher.logLevel = LOG_LEVEL_FATAL;
    config.diagnosisPublishers = {publisher};

    const Json::Value json = toConfigJson(config);
    EXPECT_EQ(json["global"]["logLevel"], "warn");
    EXPECT_TRUE(json["global"]["includeLogSources"].isArray());
    LogConfig back;
    ASSERT_TRUE(parseLogConfig(json, back));
    // The comparison is written inside EXPECT_TRUE because the operator is in an unnamed
    // namespace, where the templates behind EXPECT_EQ would not find it.
    EXPECT_TRUE(back.global == config.global);
    EXPECT_TRUE(back.console == config.console);
    ASSERT_EQ(back.files.size(), 1u);
    // Covers the part shared with the other appenders. The fields that belong to files are
    // compared one by one below.
    EXPECT_TRUE(static_cast<LogAppenderConfig&>(back.files[0]) == file);
    EXPECT_EQ(back.files[0].filename, file.filename);
    EXPECT_EQ(back.files[0].append, false);
    EXPECT_EQ(back.files[0].maxFileSizeMB, 9);
    EXPECT_EQ(back.files[0].maxBackupIndex, 2);
    EXPECT_TRUE(back.files[0].encrypt);
    ASSERT_EQ(back.diagnosisPublishers.size(), 1u);
    EXPECT_EQ(back.diagnosisPublishers[0].topic, "app/log_message");
    EXPECT_EQ(back.diagnosisPublishers[0].logLevel, LOG_LEVEL_FATAL);
}

TEST(LogConfigJsonTest, level_outside_the_words_cannot_be_written)
{
    LogAppenderConfig config;
    config.logLevel = 7;
    try {
        toConfigJson(config);
        // Reached only if nothing was thrown. FAIL then records the failure and leaves the test.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid log level");
    }
    LogLevel level = LOG_LEVEL_INFO;
    // The words are matched with their case, so "Info" is refused although "info" is a level. A
    // number is refused as well.
    EXPECT_FALSE(parseLogLevel(Json::Value("Info"), level));
    EXPECT_FALSE(parseLogLevel(Json::Value(1), level));
    EXPECT_TRUE(parseLogLevel(Json::Value("fatal"), level));
    EXPECT_EQ(level, LOG_LEVEL_FATAL);
}

} // namespace
} // namespace vemo::system::util
