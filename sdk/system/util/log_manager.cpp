#include "system/util/log_manager.h"

#include "system/util/log_appender.h"
#include "system/util/source_pattern.h"

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>

namespace vemo::system::util {
namespace {

// Records taken from the ring per queue-lock round on the worker.
constexpr size_t maxBatch = 128;

struct DefaultManager {
    std::once_flag once;
    std::shared_ptr<LogManager> manager;
};

DefaultManager& defaultManager()
{
    static DefaultManager instance;
    return instance;
}

} // namespace

LogManager::LogManager() : ring_(queueBound)
{
    worker_ = std::thread([this] { run(); });
}

LogManager::~LogManager()
{
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        stop_ = true;
    }
    workerWake_.notify_one();
    if (worker_.get_id() == std::this_thread::get_id())
        worker_.detach();  // released by its own appender: nothing left to wait for
    else
        worker_.join();
}

std::shared_ptr<LogManager> LogManager::getDefault()
{
    DefaultManager& instance = defaultManager();
    std::call_once(instance.once, [&instance] { instance.manager = std::make_shared<LogManager>(); });
    return instance.manager;
}

void LogManager::setDefault(const std::shared_ptr<LogManager>& manager)
{
    if (!manager)
        return;
    DefaultManager& instance = defaultManager();
    std::call_once(instance.once, [&instance, &manager] { instance.manager = manager; });
}

void LogManager::addAppender(const std::shared_ptr<LogAppender>& appender)
{
    std::lock_guard<std::mutex> lock(mutex_);
    appenders_.push_back(appender);
}

void LogManager::removeAppender(const std::shared_ptr<LogAppender>& appender)
{
    AppenderList removed;
    std::lock_guard<std::mutex> lock(mutex_);
    auto keep = std::stable_partition(appenders_.begin(), appenders_.end(),
                                      [&appender](const auto& entry) { return entry != appender; });
    removed.assign(std::make_move_iterator(keep), std::make_move_iterator(appenders_.end()));
    appenders_.erase(keep, appenders_.end());
}

void LogManager::removeAllAppenders()
{
    AppenderList removed;
    std::lock_guard<std::mutex> lock(mutex_);
    removed.swap(appenders_);
}

LogAppenderConfig LogManager::getGlobalConfig() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return global_;
}

void LogManager::setGlobalConfig(const LogAppenderConfig& config)
{
    std::lock_guard<std::mutex> lock(mutex_);
    global_ = config;
}

bool LogManager::isIncludedLocked(const std::string& source) const
{
    if (matchesAnySourcePattern(source, global_.includeLogSources))
        return true;
    for (const auto& appender : appenders_)
        if (appender->isIncluded(source))
            return true;
    return false;
}

bool LogManager::isFilteredLocked(const std::string& source, LogLevel level) const
{
    if (level < global_.logLevel || matchesAnySourcePattern(source, global_.excludeLogSources))
        return true;
    for (const auto& appender : appenders_)
        if (level >= appender->getLogLevel() && !appender->isExcluded(source))
            return false;
    return true;
}

bool LogManager::isIncluded(const std::string& source) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return isIncludedLocked(source);
}

bool LogManager::isFiltered(const std::string& source, LogLevel level) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return isFilteredLocked(source, level);
}

bool LogManager::wouldQueue(const std::string& source, LogLevel level) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !isFilteredLocked(source, level) || isIncludedLocked(source);
}

void LogManager::enqueue(const std::string& source, LogLevel level, const char* text, size_t length)
{
    if (!wouldQueue(source, level))
        return;
    push(std::make_shared<const LogData>(source, level, text, length));
}

void LogManager::enqueue(const std::string& source, LogLevel level, Json::Value* value)
{
    std::unique_ptr<Json::Value> owned(value);
    if (!wouldQueue(source, level))
        return;
    push(std::make_shared<const LogData>(source, level, owned.release()));
}

void LogManager::push(std::shared_ptr<const LogData> record)
{
    std::unique_lock<std::mutex> lock(queueMutex_);
    while (count_ >= queueBound) {
        ++waitingProducers_;
        roomFree_.wait(lock);
        --waitingProducers_;
    }
    ring_[(head_ + count_) % queueBound] = std::move(record);
    ++count_;
    const bool wake = workerIdle_;
    lock.unlock();
    if (wake)
        workerWake_.notify_one();
}

size_t LogManager::takeBatch(std::vector<std::shared_ptr<const LogData>>& batch)
{
    std::unique_lock<std::mutex> lock(queueMutex_);
    while (count_ == 0 && !stop_) {
        workerIdle_ = true;
        workerWake_.wait(lock);
        workerIdle_ = false;
    }
    const size_t taken = std::min(count_, maxBatch);
    for (size_t i = 0; i < taken; ++i) {
        batch.push_back(std::move(ring_[head_]));
        head_ = (head_ + 1) % queueBound;
    }
    count_ -= taken;
    const bool wakeProducers = waitingProducers_ > 0;
    lock.unlock();
    if (wakeProducers)
        roomFree_.notify_all();
    return taken;
}

void LogManager::deliver(const AppenderList& appenders, const std::shared_ptr<const LogData>& record)
{
    for (const auto& appender : appenders) {
        if (!appender->accepts(*record))
            continue;
        try {
            appender->append(record);
        } catch (const std::exception& e) {
            reportAppenderFailure(e.what());
        } catch (...) {
            reportAppenderFailure("unknown exception");
        }
    }
}

void LogManager::reportAppenderFailure(const char* what)
{
    if (failureReported_)
        return;
    failureReported_ = true;
    std::fprintf(stderr, "log appender failed: %s (later failures are not reported)\n", what);
}

void LogManager::run()
{
    std::vector<std::shared_ptr<const LogData>> batch;
    batch.reserve(maxBatch);
    while (takeBatch(batch) > 0) {
        AppenderList appenders;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            appenders = appenders_;
        }
        for (const auto& record : batch)
            deliver(appenders, record);
        batch.clear();
    }
}

} // namespace vemo::system::util
