// Log pipeline speed: accepted records per second into an appender that does
// nothing (against spdlog's async logger with a null sink), and the cost of a
// record that no appender takes (against a bare mutex lock/unlock; formatting
// into the 64 KiB buffer is shown as the cost that dropping saves).
#include "support/ratio_report.h"

#include "system/util/log_appender.h"
#include "system/util/log_manager.h"
#include "system/util/logger.h"

#include <benchmark/benchmark.h>
#include <spdlog/async.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using namespace vemo::system::util;

// The spdlog pool gets the same bound, so both queues fill up at the same depth.
constexpr size_t queueSize = LogManager::queueBound;

// Does nothing with a record; a fatal one marks that everything before it was written.
class NullAppender : public LogAppender {
public:
    // The INFO threshold is what splits the benchmarks: info records are taken, debug records are
    // not.
    NullAppender() : LogAppender(LOG_LEVEL_INFO) {}
    void append(const std::shared_ptr<const LogData>& record) override
    {
        if (record->logLevel == LOG_LEVEL_FATAL)
            marker_.store(true, std::memory_order_release);
    }
    // Waits until the records logged before the call have reached the appender, by sending a fatal
    // one behind them and polling for its mark. The appender must already be registered with the
    // LogManager, as nullAppender() does it, because the wait has no timeout.
    void drain(const Logger& logger)
    {
        // Cleared before the fatal record goes out; a mark left from an earlier drain would
        // otherwise end the wait at once.
        marker_.store(false);
        logger.fatal("drain");
        while (!marker_.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

private:
    // Stored with release in append and loaded with acquire in drain, as the two may run on
    // different threads.
    std::atomic<bool> marker_{false};
};

// Several benchmark threads may call this at once; the function-local static makes sure the
// appender is created and registered a single time. It then stays registered for the rest of the
// run.
NullAppender& nullAppender()
{
    static auto appender = [] {
        auto made = std::make_shared<NullAppender>();
        LogManager::getDefault()->addAppender(made);
        return made;
    }();
    return *appender;
}

const Logger& benchLogger()
{
    static const Logger logger("vemo.bench.LogBench");
    return logger;
}

spdlog::logger& spdLogger()
{
    static auto logger = [] {
        // The pool must exist before create_async, which would otherwise make one of its own with
        // spdlog's default queue size. One worker thread serves the queue.
        spdlog::init_thread_pool(queueSize, 1);
        return spdlog::create_async<spdlog::sinks::null_sink_mt>("bench");
    }();
    return *logger;
}

void BM_LoggerAccepted(benchmark::State& state)
{
    NullAppender& appender = nullAppender();
    const Logger& logger = benchLogger();
    int i = 0;
    for (auto _ : state)
        logger.info("record %d of the benchmark, %s", ++i, "with a short text");
    state.SetItemsProcessed(state.iterations());
    // The library holds the threads at a barrier when their loops end, so thread 0 drains after
    // the others have stopped logging. The drain is not timed, and it keeps this run's backlog out
    // of the next one.
    if (state.thread_index() == 0)
        appender.drain(logger);
}
// UseRealTime and Threads add "/real_time/threads:N" to the name, which main has to repeat.
// Wall-clock time also counts the moments a logging thread spends blocked.
BENCHMARK(BM_LoggerAccepted)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

void BM_SpdlogAsync(benchmark::State& state)
{
    spdlog::logger& logger = spdLogger();
    int i = 0;
    for (auto _ : state)
        logger.info("record {} of the benchmark, {}", ++i, "with a short text");
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0)
        while (spdlog::thread_pool()->queue_size() > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
}
BENCHMARK(BM_SpdlogAsync)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

// Registers the appender first, so that its level is what turns the debug record away rather than
// an empty list of appenders.
void BM_LoggerFilteredOut(benchmark::State& state)
{
    nullAppender();
    const Logger& logger = benchLogger();
    int i = 0;
    for (auto _ : state)
        logger.debug("record %d of the benchmark, %s", ++i, "with a short text");
}
BENCHMARK(BM_LoggerFilteredOut);

// With a source pattern configured the level alone no longer decides: one lock
// and the pattern compares.
void BM_LoggerFilteredOutByPattern(benchmark::State& state)
{
    nullAppender();
    auto patterned = std::make_shared<NullAppender>();
    // The bench logger is called "vemo.bench.LogBench", so this pattern does not match it and the
    // record is still dropped.
    patterned->includeSources().push_back("vemo.bench.Other");
    LogManager::getDefault()->addAppender(patterned);
    const Logger& logger = benchLogger();
    int i = 0;
    for (auto _ : state)
        logger.debug("record %d of the benchmark, %s", ++i, "with a short text");
    // The library may call the function several times while it looks for an iteration count.
    // Removing the appender keeps the patterned ones from piling up and from slowing the
    // benchmarks that follow.
    LogManager::getDefault()->removeAppender(patterned);
}
BENCHMARK(BM_LoggerFilteredOutByPattern);

void BM_MutexLockUnlock(benchmark::State& state)
{
    // Local to one thread, so the lock is never contended and the figure is the floor for taking a
    // lock at all.
    std::mutex mutex;
    for (auto _ : state) {
        mutex.lock();
        benchmark::ClobberMemory();
        mutex.unlock();
    }
}
BENCHMARK(BM_MutexLockUnlock);

void BM_Snprintf64K(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        // Left uninitialised on purpose of the measurement: clearing 64 KiB per record would swamp
        // the cost of the formatting.
        char buffer[65536];
        std::snprintf(buffer, sizeof buffer, "record %d of the benchmark, %s", ++i, "with a short text");
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_Snprintf64K);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"BM_LoggerAccepted/real_time/threads:1", "BM_SpdlogAsync/real_time/threads:1"},
         {"BM_LoggerAccepted/real_time/threads:4", "BM_SpdlogAsync/real_time/threads:4"},
         {"BM_LoggerAccepted/real_time/threads:16", "BM_SpdlogAsync/real_time/threads:16"},
         {"BM_LoggerFilteredOut", "BM_MutexLockUnlock"},
         {"BM_LoggerFilteredOutByPattern", "BM_MutexLockUnlock"}});
}
