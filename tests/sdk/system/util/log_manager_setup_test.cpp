/*
 * Checks how a manager turns a configuration into appenders, and how appenders are replaced, added
 * singly and removed. The outcome is observed from outside: by files on disk, by topics that
 * accept a subscription, by what isFiltered answers and by what a capturing appender receives.
 * Each test gets its own manager, but diagnosis topics are registered process-wide, so the tests
 * use distinct topic names to stay apart.
 */
#include "system/util/log_manager.h"
#include "support/json_text.h"

#include "support/capturing_log_appender.h"
#include "support/temp_folder.h"
#include "system/util/console_log_appender.h"
#include "system/util/diagnosis_manager.h"
#include "system/util/diagnosis_publisher_log_appender.h"
#include "system/util/file_log_appender.h"
#include "system/util/log_config_json.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

namespace vemo::system::util {
namespace {

using pilotdeck::test::parseJson;

// A private manager; its appenders are seen through the files and topics they make
// and through its filter decisions.
class LogManagerSetupTest : public ::testing::Test {
protected:
    LogConfig config(const std::string& text)
    {
        LogConfig parsed;
        // An EXPECT is used because ASSERT macros need a function that returns void; after a
        // failed parse the test goes on with whatever was filled in.
        EXPECT_TRUE(parseLogConfig(parseJson(text), parsed)) << text;
        return parsed;
    }

    // Probes a topic by subscribing through the command interface: success means that the topic is
    // known. The subscription is given back at once so that the probe leaves none behind.
    static bool registered(const std::string& topic)
    {
        Json::Value args;
        args["topic"] = topic;
        args["options"]["qos"] = "at_most_once";
        Json::Value reply = DiagnosisManager::getInstance()->dispatchDiagnosisCommand("topic/subscribe", args);
        if (reply["result"] != "success")
            return false;
        Json::Value unsubscribe;
        unsubscribe["subscriptionId"] = reply["response"]["subscriptionId"];
        DiagnosisManager::getInstance()->dispatchDiagnosisCommand("subscription/unsubscribe", unsubscribe);
        return true;
    }

    // Declared before the manager so that it is destroyed after it; the file appenders are gone by
    // the time the folder goes.
    pilotdeck::test::TempFolder folder;
    LogManager manager;
};

TEST_F(LogManagerSetupTest, configure_from_json_text_creates_files_and_publishers)
{
    const std::string path = folder.file("app.log");
    manager.configure(config(R"({"global":{"logLevel":"debug"},"console":{"logLevel":"fatal"},
        "files":[{"filename":")" + path + R"(","logLevel":"debug","excludeLogSources":["vemo.noisy"]}],
        "diagnosis_publishers":[{"topic":"setup-test/json"}]})"),
                      "setup-test-unused");
    EXPECT_TRUE(boost::filesystem::exists(path));
    EXPECT_TRUE(registered("setup-test/json"));
    // The process name serves for a default publisher when the configuration lists none. Here one
    // is listed, so no topic is made from the name.
    EXPECT_FALSE(registered("setup-test-unused/log_message"));
    EXPECT_EQ(manager.getGlobalConfig().logLevel, LOG_LEVEL_DEBUG);
    ASSERT_EQ(manager.getFileAppenderConfigs().size(), 1u);
    EXPECT_EQ(manager.getFileAppenderConfigs()[0].filename, path);
    EXPECT_FALSE(manager.isFiltered("vemo.test", LOG_LEVEL_DEBUG));
    // A record counts as filtered when no appender would take it. The file appender is the one
    // that accepts debug here, so its exclusion is enough to filter the source.
    EXPECT_TRUE(manager.isFiltered("vemo.noisy", LOG_LEVEL_DEBUG));
}

TEST_F(LogManagerSetupTest, default_publisher_needs_a_process_name)
{
    // An empty configuration has no publishers, so one is made on the process name followed by
    // "/log_message".
    manager.configure(LogConfig{}, "setup-test-process");
    EXPECT_TRUE(registered("setup-test-process/log_message"));
    // Level info: debug records are filtered by every appender of this set-up.
    LogConfig quiet;
    quiet.console.logLevel = LOG_LEVEL_FATAL;
    manager.configure(quiet, "setup-test-levels");
    EXPECT_TRUE(manager.isFiltered("vemo.test", LOG_LEVEL_DEBUG));
    EXPECT_FALSE(manager.isFiltered("vemo.test", LOG_LEVEL_INFO));
    // With an empty name no default publisher is made. The console at fatal is then the sole
    // appender, and info has no taker left.
    manager.configure(quiet, "");
    EXPECT_TRUE(manager.isFiltered("vemo.test", LOG_LEVEL_INFO));
}

TEST_F(LogManagerSetupTest, configure_replaces_every_earlier_appender)
{
    auto capture = std::make_shared<pilotdeck::test::CapturingLogAppender>(LOG_LEVEL_DEBUG);
    manager.addAppender(capture);
    LogConfig quiet;
    quiet.console.logLevel = LOG_LEVEL_FATAL;
    manager.configure(quiet, "");
    // A fatal record passes the level checks, so its absence from the capture can be put down to
    // configure having removed that appender.
    manager.enqueue("vemo.test", LOG_LEVEL_FATAL, "after", 5);
    EXPECT_FALSE(capture->waitFor(1, std::chrono::milliseconds(200)));
}

TEST_F(LogManagerSetupTest, replace_publishers_keeps_the_named_topics_and_other_appenders)
{
    auto capture = std::make_shared<pilotdeck::test::CapturingLogAppender>(LOG_LEVEL_DEBUG);
    LogConfig base;
    base.console.logLevel = LOG_LEVEL_FATAL;
    base.diagnosisPublishers.resize(2);
    base.diagnosisPublishers[0].topic = "setup-test/keep";
    base.diagnosisPublishers[1].topic = "setup-test/drop";
    manager.configure(base, "");
    // Added after configure, which would have removed it. It also stands for the appenders that
    // replacing the publishers must leave alone.
    manager.addAppender(capture);

    // Publishers on the topic count its subscriptions: watch them through the topic.
    auto topics = vemo::message::TopicManager::getInstance("diagnosis");
    auto keep = topics->getTopic<vemo::system::util::diagnosis::LogData>("setup-test/keep");
    auto drop = topics->getTopic<vemo::system::util::diagnosis::LogData>("setup-test/drop");
    // The readers are kept in locals so that both topics stay subscribed while the record is
    // published.
    auto keptReader = keep->subscribe({vemo::system::util::diagnosis::Qos::at_least_once, 30});
    auto droppedReader = drop->subscribe({vemo::system::util::diagnosis::Qos::at_least_once, 30});

    DiagnosisPublisherConfig added;
    added.topic = "setup-test/added";
    // The first list names the topics whose publishers stay, the second the publishers to add. A
    // publisher in neither, here "setup-test/drop", is removed.
    manager.replaceDiagnosisPublishers({"setup-test/keep"}, {added}, "");
    manager.enqueue("vemo.test", LOG_LEVEL_WARN, "line", 4);
    // Publishing happens on the worker, so the sequence numbers are read after the record has come
    // through. One record moves the kept topic to 1 and leaves the dropped one at 0.
    ASSERT_TRUE(capture->waitFor(1));
    EXPECT_EQ(keep->latestSeqNum(), 1);
    EXPECT_EQ(drop->latestSeqNum(), 0);
    EXPECT_TRUE(registered("setup-test/added"));
}

TEST_F(LogManagerSetupTest, single_appenders_are_added_at_debug)
{
    // The default global level is info and would filter debug whatever the appenders take, so it
    // is lowered first.
    manager.setGlobalConfig({LOG_LEVEL_DEBUG, {}, {}});
    manager.addFileAppender(folder.file("direct.log"));
    EXPECT_FALSE(manager.isFiltered("vemo.test", LOG_LEVEL_DEBUG));
    manager.removeAllAppenders();
    manager.addConsoleAppender();
    // Removing the appender leaves its file on disk, while its configuration is no longer listed.
    EXPECT_TRUE(boost::filesystem::exists(folder.file("direct.log")));
    EXPECT_FALSE(manager.isFiltered("vemo.test", LOG_LEVEL_DEBUG));
    EXPECT_TRUE(manager.getFileAppenderConfigs().empty());
}

} // namespace
} // namespace vemo::system::util
