/*
 * Puts the log manager's queue under load from several threads and checks that accepted records
 * are neither lost nor reordered per producer. Producers enqueue on their own threads while a
 * worker hands the records to the appenders, so slow or blocked appenders let the queue fill up to
 * its bound. The tests close the manager's scope before reading what was captured, because its
 * destruction writes out what is still queued. Appenders are held by shared pointers outside that
 * scope and so outlive the manager.
 */
#include "system/util/log_manager.h"

#include "support/capturing_log_appender.h"
#include "system/util/log_appender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vemo::system::util {
namespace {

using pilotdeck::test::CapturingLogAppender;

void enqueueLine(LogManager& manager, const std::string& source, const std::string& text)
{
    manager.enqueue(source, LOG_LEVEL_INFO, text.data(), text.size());
}

// Each producer "producer.<p>" logs the texts 0, 1, 2, … on its own thread.
std::vector<std::thread> startProducers(LogManager& manager, int producers, size_t perProducer)
{
    std::vector<std::thread> threads;
    // The manager is captured by reference, so callers must join these threads before it is
    // destroyed; p is captured by value because the loop changes it.
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&manager, p, perProducer] {
            const std::string source = "producer." + std::to_string(p);
            for (size_t i = 0; i < perProducer; ++i)
                enqueueLine(manager, source, std::to_string(i));
        });
    return threads;
}

// Keeps every record, pausing now and then as a file or network output would.
class SlowAppender : public CapturingLogAppender {
public:
    void append(const std::shared_ptr<const LogData>& record) override
    {
        // With 8 producers of 12000 lines, 96000 records cause 192 pauses, at least 96 ms in
        // total, which lets the producers run ahead. The counter is not atomic, so calls to append
        // must not overlap.
        if (++count_ % 500 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        CapturingLogAppender::append(record);
    }

private:
    size_t count_ = 0;
};

// Holds the worker inside append of the record "first" until opened.
class GateAppender : public CapturingLogAppender {
public:
    void append(const std::shared_ptr<const LogData>& record) override
    {
        // A promise can be fulfilled once, so a gate may see a single record with the text
        // "first"; another one would make set_value throw.
        if (record->stringOfLog == "first") {
            entered_.set_value();
            opened_.wait();
            // Runs after the gate opens but still inside append, so on the worker's thread and
            // before "first" itself is captured.
            if (whileHeld_)
                whileHeld_();
        }
        CapturingLogAppender::append(record);
    }
    // Call this once per gate, because get_future throws when the future was already taken.
    void waitUntilHeld() { entered_.get_future().wait(); }
    void open() { open_.set_value(); }
    std::function<void()> whileHeld_;

private:
    std::promise<void> entered_;
    std::promise<void> open_;
    // Must stay declared after open_, since members are initialised in order and this one takes
    // its future from it.
    std::shared_future<void> opened_ = open_.get_future().share();
};

void expectInOrder(const std::vector<std::string>& texts, size_t count, const std::string& what)
{
    // Checking the size first keeps the indexing below in range. A failed ASSERT leaves this
    // helper, not the test that called it.
    ASSERT_EQ(texts.size(), count) << what;
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(texts[i], std::to_string(i)) << what;
}

TEST(LogManagerConcurrency, many_producers_into_a_slow_appender_lose_nothing_and_keep_their_order)
{
    constexpr int producers = 8;
    constexpr size_t perProducer = 12000;  // together more than the queue holds
    auto appender = std::make_shared<SlowAppender>();
    {
        LogManager manager;
        manager.addAppender(appender);
        std::vector<std::thread> threads = startProducers(manager, producers, perProducer);
        for (auto& thread : threads)
            thread.join();
    }
    for (int p = 0; p < producers; ++p)
        expectInOrder(appender->textsFrom("producer." + std::to_string(p)), perProducer, "producer " + std::to_string(p));
}

TEST(LogManagerConcurrency, producer_waits_at_the_bound_until_the_worker_takes_a_record)
{
    auto appender = std::make_shared<GateAppender>();
    std::atomic<bool> returned{false};
    {
        LogManager manager;
        manager.addAppender(appender);
        enqueueLine(manager, "s", "first");
        // Without this wait the worker might not have taken "first" yet, and that record would
        // still use up a place in the queue.
        appender->waitUntilHeld();
        for (size_t i = 0; i < LogManager::queueBound; ++i)
            enqueueLine(manager, "s", std::to_string(i));  // fills the queue without waiting
        std::thread extra([&] {
            enqueueLine(manager, "s", std::to_string(LogManager::queueBound));
            returned = true;
        });
        // Gives the extra thread time to reach the full queue. With the worker held no place can
        // come free, so returning within this time would mean the bound was not kept.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(returned.load());
        // The gate has to open before the join, or the extra producer and the held worker would
        // keep the test waiting forever.
        appender->open();
        extra.join();
    }
    EXPECT_TRUE(returned.load());
    std::vector<std::string> texts = appender->texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "first");
    texts.erase(texts.begin());
    expectInOrder(texts, LogManager::queueBound + 1, "after the gate");
}

TEST(LogManagerConcurrency, appender_that_logs_while_the_queue_is_full_does_not_hang)
{
    auto appender = std::make_shared<GateAppender>();
    {
        LogManager manager;
        // This enqueue comes from the thread that empties the queue. If it waited for a free place
        // like any other producer, it would wait for itself.
        appender->whileHeld_ = [&manager] { enqueueLine(manager, "echo", "from the worker"); };
        manager.addAppender(appender);
        enqueueLine(manager, "s", "first");
        appender->waitUntilHeld();
        for (size_t i = 0; i < LogManager::queueBound; ++i)
            enqueueLine(manager, "s", std::to_string(i));
        appender->open();
    }
    EXPECT_EQ(appender->textsFrom("echo"), std::vector<std::string>{"from the worker"});
    EXPECT_EQ(appender->textsFrom("s").size(), LogManager::queueBound + 1);
}

TEST(LogManagerConcurrency, appenders_come_and_go_while_producers_log)
{
    constexpr int producers = 4;
    constexpr size_t perProducer = 3000;
    auto steady = std::make_shared<CapturingLogAppender>(LOG_LEVEL_INFO);
    {
        LogManager manager;
        manager.addAppender(steady);
        std::vector<std::thread> threads = startProducers(manager, producers, perProducer);
        // The producers log at info, which the steady appender takes and the global level lets
        // through, so none of these changes may cost it a record. Rounds divisible by 3 include
        // "nothing", the others "producer".
        for (int round = 0; round < 200; ++round) {
            auto passing = std::make_shared<CapturingLogAppender>(round % 2 ? LOG_LEVEL_DEBUG : LOG_LEVEL_ERROR);
            passing->excludeSources().push_back("producer.1");
            manager.addAppender(passing);
            LogAppenderConfig global;
            global.includeLogSources = {round % 3 ? "producer" : "nothing"};
            manager.setGlobalConfig(global);
            manager.removeAppender(passing);
        }
        for (auto& thread : threads)
            thread.join();
    }
    for (int p = 0; p < producers; ++p)
        expectInOrder(steady->textsFrom("producer." + std::to_string(p)), perProducer, "producer " + std::to_string(p));
}

} // namespace
} // namespace vemo::system::util
