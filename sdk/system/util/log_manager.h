// The process-wide log sink: filters records by level and source, queues them
// (producers wait while the queue is full, nothing accepted is lost) and hands
// them to the appenders one at a time on its own worker thread. Any thread may
// call any operation; appenders run only on the worker.
#pragma once

#include "system/util/detail/log_queue.h"
#include "system/util/log_appender_config.h"
#include "system/util/log_config.h"
#include "system/util/log_data.h"
#include "system/util/log_level.h"

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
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

    // Drops the record unless some appender could take it; may wait for room.
    void enqueue(const std::string& source, LogLevel level, const char* text, size_t length);
    // Ownership of the value passes to the manager (deleted when dropped).
    void enqueue(const std::string& source, LogLevel level, Json::Value* value);

    bool isIncluded(const std::string& source) const;
    bool isFiltered(const std::string& source, LogLevel level) const;

    // Set-up from the log configuration.
    void addConsoleAppender();
    void addFileAppender(const std::string& path);
    // Replaces every appender; an appender that cannot be made leaves the manager as it was.
    void configure(const LogConfig& config, const std::string& processName);
    std::vector<FileLogAppenderConfig> getFileAppenderConfigs() const;
    void replaceDiagnosisPublishers(const std::vector<std::string>& topicsToKeep,
                                    const std::vector<DiagnosisPublisherConfig>& publishers,
                                    const std::string& processName);

private:
    friend class Logger;
    friend void logFormatted(const std::string& source, LogLevel level, const char* format, va_list args);

    using AppenderList = std::vector<std::shared_ptr<LogAppender>>;
    using Record = std::shared_ptr<const LogData>;
    enum class LevelDecision { drop, take, ask };

    // The default manager without taking a reference; null once it is destroyed.
    static LogManager* current();
    // Lock-free: what the level alone decides under the current filter settings.
    LevelDecision decideByLevel(LogLevel level) const;
    // Included, or not filtered.
    bool wouldQueue(const std::string& source, LogLevel level) const;
    // Bit n set: a record of level n from the source would be queued.
    uint8_t levelMask(const std::string& source) const;
    // For callers that already filtered.
    void formatAndQueue(const std::string& source, LogLevel level, const char* format, va_list args);
    void queueText(const std::string& source, LogLevel level, const char* text, size_t length);

    bool isIncludedLocked(const std::string& source) const;
    bool isFilteredLocked(const std::string& source, LogLevel level) const;
    // Every change of the appender list or the global filter ends with this, under mutex_.
    void settingsChanged();
    // Recomputes the cached level decisions, under mutex_.
    void refreshLevelBounds() const;
    void deliver(const AppenderList& appenders, const Record& record);
    void reportAppenderFailure(const char* what);
    void run();

    // Guards the appender list and the filter settings; never held with the queue's lock.
    mutable std::mutex mutex_;
    AppenderList appenders_;
    LogAppenderConfig global_;
    // Settings of the last configure.
    LogAppenderConfig console_;
    std::vector<FileLogAppenderConfig> files_;
    std::vector<DiagnosisPublisherConfig> publishers_;
    // Level decisions cached from the settings above (low half: below it nothing
    // passes; high half: from it everything passes), valid while the appenders'
    // filter generation equals filterVersion_.
    mutable std::atomic<uint64_t> levelBounds_;
    mutable std::atomic<uint64_t> filterVersion_{0};

    detail::LogQueue queue_;
    bool failureReported_ = false;  // worker only
    std::thread worker_;
};

} // namespace vemo::system::util
