/*
 * Checks the logger front end, both the Logger class and the free functions, which pass their
 * lines to the process-wide default manager. That manager is shared by the tests, so those that
 * change its global configuration save it first and put it back, and distinct source names keep
 * their records apart. Choosing the default manager works once per process, which is why some
 * tests run their code in a child process.
 */
#include "system/util/logger.h"

#include "support/default_log_capture.h"
#include "system/util/log_manager.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace vemo::system::util {
namespace {

using pilotdeck::test::DefaultLogCapture;
using Texts = std::vector<std::string>;

TEST(Logger, long_message_is_cut_to_its_first_65535_bytes)
{
    DefaultLogCapture capture;
    // Of the 100000 bytes, 65535 are kept and the other 34465 dropped; the line still arrives as
    // one record.
    const std::string longText(100000, 'x');
    Logger("test.Logger.cut").info("%s", longText.c_str());
    const Texts texts = capture.textsFrom("test.Logger.cut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], longText.substr(0, 65535));
}

TEST(Logger, every_entry_writes_its_level_and_source)
{
    DefaultLogCapture capture;
    const std::string source = "test.Logger.entries";
    const Logger logger(source);
    using Entry = std::function<void()>;
    // Pairs each call with the level its record must carry. Records are compared by position
    // later, so the order here is the order expected in the capture.
    const std::vector<std::pair<Entry, LogLevel>> entries = {
        {[&] { logger.debug("m"); }, LOG_LEVEL_DEBUG},
        {[&] { logger.info("m"); }, LOG_LEVEL_INFO},
        {[&] { logger.warn("m"); }, LOG_LEVEL_WARN},
        {[&] { logger.error("m"); }, LOG_LEVEL_ERROR},
        {[&] { logger.fatal("m"); }, LOG_LEVEL_FATAL},
        {[&] { log(LOG_LEVEL_WARN, source, "m"); }, LOG_LEVEL_WARN},
        {[&] { info(source, "m"); }, LOG_LEVEL_INFO},
        {[&] { error(source, "m"); }, LOG_LEVEL_ERROR},
        {[&] { fatal(source, new Json::Value("m")); }, LOG_LEVEL_FATAL},
        {[&] { logger.log(LOG_LEVEL_WARN, new Json::Value("m")); }, LOG_LEVEL_WARN},
    };
    LogAppenderConfig global;
    // The first entry logs at debug, which the default global level would drop, leaving one record
    // fewer than entries.
    global.logLevel = LOG_LEVEL_DEBUG;
    const LogAppenderConfig saved = LogManager::getDefault()->getGlobalConfig();
    LogManager::getDefault()->setGlobalConfig(global);
    for (const auto& entry : entries)
        entry.first();
    LogManager::getDefault()->setGlobalConfig(saved);
    const auto records = capture.recordsFrom(source);
    ASSERT_EQ(records.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(records[i]->logLevel, entries[i].second) << i;
    // The last entry logs a JSON string, so its compact text keeps the quotation marks.
    EXPECT_EQ(records.back()->stringOfLog, "\"m\"");
    EXPECT_TRUE(records.back()->isJsonLog);
}

TEST(Logger, default_global_level_drops_debug_lines)
{
    DefaultLogCapture capture;
    Logger logger("test.Logger.level");
    logger.debug("hidden %d", 1);
    logger.info("shown %d", 2);
    EXPECT_EQ(capture.textsFrom("test.Logger.level"), Texts{"shown 2"});
}

TEST(Logger, set_source_renames_later_lines_and_copies_keep_theirs)
{
    DefaultLogCapture capture;
    Logger logger("test.Logger.first");
    // The copy has a source of its own, so renaming the original afterwards does not reach it.
    const Logger copy(logger);
    logger.setSource("test.Logger.second");
    EXPECT_EQ(logger.getSource(), "test.Logger.second");
    EXPECT_EQ(copy.getSource(), "test.Logger.first");
    logger.info("a");
    copy.info("b");
    EXPECT_EQ(capture.textsFrom("test.Logger.second"), Texts{"a"});
    EXPECT_EQ(capture.textsFrom("test.Logger.first"), Texts{"b"});
}

TEST(Logger, decisions_follow_filter_and_source_changes_between_lines)
{
    DefaultLogCapture capture;
    const auto manager = LogManager::getDefault();
    const LogAppenderConfig saved = manager->getGlobalConfig();
    // The decision to write must follow the current filters and the current name on each line. "1"
    // is below the global level, "2" passes through the new include, "3" has a name outside it,
    // "4" is back under it, and "5" is dropped once the saved configuration is restored. So "2"
    // and "4" alone are written.
    Logger logger("test.Logger.cache.a");
    logger.debug("1");  // below the global level
    LogAppenderConfig global = saved;
    global.includeLogSources = {"test.Logger.cache"};
    manager->setGlobalConfig(global);
    logger.debug("2");  // now included
    logger.setSource("test.Logger.other");
    logger.debug("3");  // the new name is not included
    logger.setSource("test.Logger.cache.b");
    logger.debug("4");
    manager->setGlobalConfig(saved);
    logger.debug("5");
    EXPECT_EQ(capture.textsFrom("test.Logger.cache.a"), Texts{"2"});
    EXPECT_EQ(capture.textsFrom("test.Logger.other"), Texts{});
    EXPECT_EQ(capture.textsFrom("test.Logger.cache.b"), Texts{"4"});
}

// A %s argument on a page that cannot be read: formatting it would crash.
const char* unreadableText()
{
    // PROT_NONE forbids any access, so reading a single byte ends the process. The page is not
    // unmapped, since the child process that asks for it exits soon after.
    void* page = mmap(nullptr, static_cast<size_t>(getpagesize()), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return static_cast<const char*>(page);
}

TEST(LoggerDeathTest, dropped_record_is_never_formatted)
{
    // In this style the child runs the test binary anew for this test alone, so no earlier test
    // has touched its default manager.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Reaching the exit with code 0 proves that neither line read its argument: the first is
    // stopped by its level, the second by the lack of an appender.
    EXPECT_EXIT(
        {
            const char* unreadable = unreadableText();
            Logger logger("test.Logger.dropped");
            logger.debug("%s", unreadable);  // below the default global level
            info("test.Logger.dropped", "%s", unreadable);  // no appender at all yet
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(LoggerDeathTest, set_default_before_first_use_wins_and_later_calls_are_ignored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child needs a fresh process, because any earlier use of the default manager would
    // already have fixed it. It reports through its exit code: 0 if the first manager set is the
    // one in use, 1 if the later call replaced it.
    EXPECT_EXIT(
        {
            auto host = std::make_shared<LogManager>();
            LogManager::setDefault(host);
            LogManager::setDefault(std::make_shared<LogManager>());
            std::exit(LogManager::getDefault() == host ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Logger, set_default_after_first_use_keeps_the_first_manager)
{
    // Asking for the default fixes it for the rest of the process. Later calls, including one with
    // a null pointer, leave it as it is.
    const auto first = LogManager::getDefault();
    LogManager::setDefault(std::make_shared<LogManager>());
    LogManager::setDefault(nullptr);
    EXPECT_EQ(LogManager::getDefault(), first);
}

} // namespace
} // namespace vemo::system::util
