/*
 * Checks which records the manager lets through and which appenders write them. A record has to
 * pass the global level or an include pattern before it is queued, and then each appender applies
 * its own level, exclude and include rules. Writing happens later on a worker, so most tests read
 * the captured texts after the manager's scope has closed, when the queue has been written out.
 * Tests that change the appenders midway wait for the records instead.
 */
#include "system/util/log_manager.h"

#include "support/capturing_log_appender.h"
#include "system/util/log_appender.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemo::system::util {
namespace {

using pilotdeck::test::CapturingLogAppender;
using Texts = std::vector<std::string>;

void enqueueText(LogManager& manager, const std::string& source, LogLevel level, const std::string& text)
{
    manager.enqueue(source, level, text.data(), text.size());
}

TEST(LogManager, records_without_appenders_are_dropped_not_kept_for_later)
{
    auto appender = std::make_shared<CapturingLogAppender>();
    {
        LogManager manager;
        // Even a fatal record is dropped here, because it finds no appender at the time it is
        // enqueued; adding one later does not bring it back.
        enqueueText(manager, "a.b", LOG_LEVEL_FATAL, "before");
        manager.addAppender(appender);
        enqueueText(manager, "a.b", LOG_LEVEL_INFO, "after");
    }
    EXPECT_EQ(appender->texts(), Texts{"after"});
}

TEST(LogManager, appender_level_decides_between_info_and_warn)
{
    auto appender = std::make_shared<CapturingLogAppender>(LOG_LEVEL_WARN);
    {
        LogManager manager;
        manager.addAppender(appender);
        EXPECT_TRUE(manager.isFiltered("a.b", LOG_LEVEL_INFO));
        // The level is an inclusive lower bound: an appender at warn takes warn itself.
        EXPECT_FALSE(manager.isFiltered("a.b", LOG_LEVEL_WARN));
        enqueueText(manager, "a.b", LOG_LEVEL_INFO, "info");
        enqueueText(manager, "a.b", LOG_LEVEL_WARN, "warn");
    }
    EXPECT_EQ(appender->texts(), Texts{"warn"});
}

TEST(LogManager, global_level_drops_below_it_even_when_an_appender_takes_debug)
{
    // The manager keeps its default global level of info, so the appender's own debug level cannot
    // let the record in.
    auto appender = std::make_shared<CapturingLogAppender>(LOG_LEVEL_DEBUG);
    {
        LogManager manager;
        manager.addAppender(appender);
        enqueueText(manager, "a.b", LOG_LEVEL_DEBUG, "debug");
        enqueueText(manager, "a.b", LOG_LEVEL_INFO, "info");
    }
    EXPECT_EQ(appender->texts(), Texts{"info"});
}

TEST(LogManager, source_patterns_match_whole_dotted_components)
{
    struct Case {
        const char* pattern;
        const char* source;
        bool matches;
    };
    // A pattern matches the same name or a name that continues it after a dot. "vemo.data.sql" is
    // a textual prefix of "vemo.data.sqlite" but ends inside a component, so it does not match.
    // Case counts, and a source shorter than the pattern does not match either.
    const Case cases[] = {
        {"vemo.data.sqlite", "vemo.data.sqlite.SqliteQuery", true},
        {"vemo.data.sqlite", "vemo.data.sqlite", true},
        {"vemo.data.sql", "vemo.data.sqlite.SqliteQuery", false},
        {"vemo.data.sqlite", "vemo.data", false},
        {"vemo.data.sqlite", "Vemo.data.sqlite", false},
        {"vemo.data.sqlite", "vemo.data.sqliteX", false},
    };
    for (const Case& c : cases) {
        auto appender = std::make_shared<CapturingLogAppender>(LOG_LEVEL_DEBUG);
        // The pattern is used as an exclusion, so a match shows up as a filtered record and an
        // empty capture.
        appender->excludeSources().push_back(c.pattern);
        {
            LogManager manager;
            manager.addAppender(appender);
            enqueueText(manager, c.source, LOG_LEVEL_INFO, "x");
            EXPECT_EQ(manager.isFiltered(c.source, LOG_LEVEL_INFO), c.matches) << c.pattern << " " << c.source;
        }
        EXPECT_EQ(appender->texts().empty(), c.matches) << c.pattern << " " << c.source;
    }
}

TEST(LogManager, global_include_queues_debug_and_only_accepting_appenders_write_it)
{
    // Three appenders see the same included debug record. At info it is refused, at error it is
    // written because the appender includes the source itself, and at debug the level suffices.
    // The global include gets a record into the queue but does not override an appender's level.
    auto byLevel = std::make_shared<CapturingLogAppender>(LOG_LEVEL_INFO);
    auto byInclude = std::make_shared<CapturingLogAppender>(LOG_LEVEL_ERROR);
    byInclude->includeSources().push_back("vemo.context");
    auto debugAll = std::make_shared<CapturingLogAppender>(LOG_LEVEL_DEBUG);
    {
        LogManager manager;
        LogAppenderConfig global;
        global.includeLogSources = {"vemo"};
        manager.setGlobalConfig(global);
        for (const auto& appender : {byLevel, byInclude, debugAll})
            manager.addAppender(appender);
        EXPECT_TRUE(manager.isIncluded("vemo.context.ApplicationContext"));
        EXPECT_FALSE(manager.isIncluded("other.Thing"));
        enqueueText(manager, "vemo.context.ApplicationContext", LOG_LEVEL_DEBUG, "included debug");
        // No include matches this source, so the global level stops it before any appender is
        // asked; even the debug appender stays without it.
        enqueueText(manager, "other.Thing", LOG_LEVEL_DEBUG, "plain debug");
    }
    EXPECT_TRUE(byLevel->texts().empty());
    EXPECT_EQ(byInclude->texts(), Texts{"included debug"});
    EXPECT_EQ(debugAll->texts(), Texts{"included debug"});
}

TEST(LogManager, appender_include_overrides_its_own_exclude_and_level)
{
    auto appender = std::make_shared<CapturingLogAppender>(LOG_LEVEL_FATAL);
    appender->excludeSources().push_back("a");
    // "a.b.C" falls under both the exclusion "a" and the inclusion "a.b", and the inclusion wins.
    // It also carries the debug record past the appender's fatal level and the default global
    // level of info. "a.x" is high enough in level but matches the exclusion alone.
    appender->includeSources().push_back("a.b");
    {
        LogManager manager;
        manager.addAppender(appender);
        enqueueText(manager, "a.b.C", LOG_LEVEL_DEBUG, "in");
        enqueueText(manager, "a.x", LOG_LEVEL_FATAL, "out");
    }
    EXPECT_EQ(appender->texts(), Texts{"in"});
}

TEST(LogManager, appender_added_twice_writes_twice_and_remove_takes_every_entry)
{
    auto twice = std::make_shared<CapturingLogAppender>();
    auto other = std::make_shared<CapturingLogAppender>();
    {
        LogManager manager;
        manager.addAppender(twice);
        manager.addAppender(other);
        manager.addAppender(twice);
        enqueueText(manager, "s", LOG_LEVEL_INFO, "one");
        // enqueue returns before the record is written, so the test waits for the worker before it
        // changes the list of appenders.
        ASSERT_TRUE(other->waitFor(1));
        manager.removeAppender(twice);
        enqueueText(manager, "s", LOG_LEVEL_INFO, "two");
        ASSERT_TRUE(other->waitFor(2));
        manager.removeAllAppenders();
        enqueueText(manager, "s", LOG_LEVEL_INFO, "three");
    }
    // Both entries wrote "one", and a single removal took both away, so "two" is missing. "three"
    // came after the last appender was gone.
    EXPECT_EQ(twice->texts(), (Texts{"one", "one"}));
    EXPECT_EQ(other->texts(), (Texts{"one", "two"}));
}

TEST(LogManager, json_record_carries_value_and_compact_text)
{
    auto appender = std::make_shared<CapturingLogAppender>();
    {
        LogManager manager;
        manager.addAppender(appender);
        // enqueue takes over the raw pointer whether the record is kept or dropped, so the caller
        // must not delete it.
        auto* value = new Json::Value(Json::objectValue);
        (*value)["a"] = 1;
        manager.enqueue("s", LOG_LEVEL_INFO, value);
        manager.enqueue("s", LOG_LEVEL_DEBUG, new Json::Value(2));  // dropped, and freed
    }
    // The assertion also protects the access to the first element below.
    ASSERT_EQ(appender->records().size(), 1u);
    const auto& record = *appender->records()[0];
    EXPECT_TRUE(record.isJsonLog);
    EXPECT_EQ(record.stringOfLog, "{\"a\":1}");
    EXPECT_EQ((*record.jsonOfLog)["a"].asInt(), 1);
}

// Fails on every record, to show that one broken appender does not stop the worker or its
// neighbours.
class ThrowingAppender : public LogAppender {
public:
    ThrowingAppender() : LogAppender(LOG_LEVEL_DEBUG) {}
    void append(const std::shared_ptr<const LogData>&) override { throw std::runtime_error("disk on fire"); }
};

TEST(LogManager, throwing_appender_is_reported_once_and_others_keep_writing)
{
    auto after = std::make_shared<CapturingLogAppender>();
    // Capturing starts before the manager exists and is read after its destruction, so whatever
    // the worker reports in between is included.
    testing::internal::CaptureStderr();
    {
        LogManager manager;
        // Added ahead of the capturing appender, so that a record has to get past the exception to
        // reach it.
        manager.addAppender(std::make_shared<ThrowingAppender>());
        manager.addAppender(after);
        for (const char* text : {"1", "2", "3"})
            enqueueText(manager, "s", LOG_LEVEL_INFO, text);
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(after->texts(), (Texts{"1", "2", "3"}));
    EXPECT_NE(errors.find("disk on fire"), std::string::npos);
    // First and last occurrence are the same, so the message appears exactly once for three failed
    // records. The check before this one is needed, as both searches would also agree if nothing
    // were found.
    EXPECT_EQ(errors.find("disk on fire"), errors.rfind("disk on fire"));
}

TEST(LogManager, every_record_queued_before_destruction_is_written)
{
    auto appender = std::make_shared<CapturingLogAppender>();
    {
        LogManager manager;
        manager.addAppender(appender);
        // Nothing waits for the worker here, so the destructor has to write out whatever is still
        // queued, in order, before it returns.
        for (int i = 0; i < 10000; ++i)
            enqueueText(manager, "s", LOG_LEVEL_INFO, std::to_string(i));
    }
    const Texts texts = appender->texts();
    ASSERT_EQ(texts.size(), 10000u);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(texts[i], std::to_string(i));
}

} // namespace
} // namespace vemo::system::util
