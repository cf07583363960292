// Base of every log output (console, rotating file, diagnosis publisher). The
// log manager calls append on its worker thread only, one record at a time, so
// an appender needs no lock for its output. Set the lists before adding it to a
// manager; append must not throw (the manager catches and reports it if it does).
#pragma once

#include "system/util/log_data.h"
#include "system/util/log_level.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace vemo::system::util {

class LogAppender {
public:
    explicit LogAppender(LogLevel level);
    LogAppender(const LogAppender&) = delete;
    LogAppender& operator=(const LogAppender&) = delete;
    virtual ~LogAppender();

    // Log worker thread.
    virtual void append(const std::shared_ptr<const LogData>& record) = 0;

    LogLevel getLogLevel() const { return logLevel_.load(std::memory_order_relaxed); }
    void setLogLevel(LogLevel level);

    // Modifiable in place; change them before the appender is added to a manager.
    std::vector<std::string>& excludeSources();
    const std::vector<std::string>& excludeSources() const { return excludeSources_; }
    std::vector<std::string>& includeSources();
    const std::vector<std::string>& includeSources() const { return includeSources_; }

    bool isExcluded(const std::string& source) const;
    bool isIncluded(const std::string& source) const;

    // Included, or at least the level and not excluded.
    bool accepts(const LogData& record) const;

private:
    std::atomic<LogLevel> logLevel_;
    std::vector<std::string> excludeSources_;
    std::vector<std::string> includeSources_;
};

} // namespace vemo::system::util
