// The process-wide log sink: filters records by level and source, queues them
// (producers wait while the queue is full, nothing accepted is lost) and hands
// them to the appenders one at a time on its own worker thread. Any thread may
// call any operation; appenders run only on the worker.
#pragma once

#include "system/util/log_appender_config.h"
#include "system/util/log_data.h"
#include "system/util/log_level.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Json { class Value; }

namespace vemo::system::util {

class LogAppender;

class LogManager {
public:
    static constexpr size_t queueBound = 0xFFFE;

    // Starts the worker.
    LogManager();
    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;
    // Writes every queued record, then ends the worker.
    ~LogManager();

    // Creates the default manager on first use.
    static std::shared_ptr<LogManager> getDefault();
    // Takes effect only when no default exists yet (first of the two wins);
    // a null manager is ignored.
    static void setDefault(const std::shared_ptr<LogManager>& manager);

    void addAppender(const std::shared_ptr<LogAppender>& appender);
    void removeAppender(const std::shared_ptr<LogAppender>& appender);
    void removeAllAppenders();

    LogAppenderConfig getGlobalConfig() const;
    void setGlobalConfig(const LogAppenderConfig& config);

    // Drop the record unless some appender could take it; may wait for room.
    void enqueue(const std::string& source, LogLevel level, const char* text, size_t length);
    // Ownership of the value passes to the manager (deleted when dropped).
    void enqueue(const std::string& source, LogLevel level, Json::Value* value);

    bool isIncluded(const std::string& source) const;
    bool isFiltered(const std::string& source, LogLevel level) const;
    // Not filtered, or included: the one check before a record is formatted.
    bool wouldQueue(const std::string& source, LogLevel level) const;

private:
    using AppenderList = std::vector<std::shared_ptr<LogAppender>>;

    bool isIncludedLocked(const std::string& source) const;
    bool isFilteredLocked(const std::string& source, LogLevel level) const;
    void push(std::shared_ptr<const LogData> record);
    size_t takeBatch(std::vector<std::shared_ptr<const LogData>>& batch);
    void deliver(const AppenderList& appenders, const std::shared_ptr<const LogData>& record);
    void reportAppenderFailure(const char* what);
    void run();

    // Guards the appender list and the filter settings; never held with queueMutex_.
    mutable std::mutex mutex_;
    AppenderList appenders_;
    LogAppenderConfig global_;

    std::mutex queueMutex_;
    std::vector<std::shared_ptr<const LogData>> ring_;  // capacity queueBound
    size_t head_ = 0;
    size_t count_ = 0;
    size_t waitingProducers_ = 0;
    bool workerIdle_ = false;
    bool stop_ = false;
    std::condition_variable workerWake_;
    std::condition_variable roomFree_;  // producers wait here while the ring is full

    bool failureReported_ = false;  // worker only
    std::thread worker_;
};

} // namespace vemo::system::util
