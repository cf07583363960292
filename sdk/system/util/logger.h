// A named log source. Formats printf-style on the caller's thread and hands the
// record to the process-wide LogManager; any thread may log at any time.
#pragma once

#include "system/util/log_level.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Json { class Value; }

namespace vemo::system::util {

class LogManager;

#define VEMO_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))

class Logger {
public:
    explicit Logger(const std::string& source);
    Logger(const Logger& other);
    Logger& operator=(const Logger& other);
    ~Logger();

    std::string getSource() const;
    void setSource(const std::string& source);

    void debug(const char* format, ...) const VEMO_PRINTF_LIKE(2, 3);
    void info(const char* format, ...) const VEMO_PRINTF_LIKE(2, 3);
    void warn(const char* format, ...) const VEMO_PRINTF_LIKE(2, 3);
    void error(const char* format, ...) const VEMO_PRINTF_LIKE(2, 3);
    void fatal(const char* format, ...) const VEMO_PRINTF_LIKE(2, 3);
    void logv(LogLevel level, const char* format, va_list args) const;
    // Ownership of the value passes to the record.
    void log(LogLevel level, Json::Value* value) const;

private:
    std::shared_ptr<const std::string> sourceName() const;
    // Whether the manager queues this level from this source; fills name when it read it.
    bool queuesLevel(const LogManager& manager, LogLevel level, std::shared_ptr<const std::string>& name) const;

    mutable std::mutex mutex_;
    std::shared_ptr<const std::string> source_;
    // The default manager's answer per level for this source (low 8 bits) and the
    // filter generation it holds for (the rest): while the generation stands, a
    // dropped line costs no lock.
    mutable std::atomic<uint64_t> levelCache_{0};
};

// The same entries with the source given per call.
void logFormatted(const std::string& source, LogLevel level, const char* format, va_list args);
void log(LogLevel level, const std::string& source, const char* format, ...) VEMO_PRINTF_LIKE(3, 4);
void debug(const std::string& source, const char* format, ...) VEMO_PRINTF_LIKE(2, 3);
void info(const std::string& source, const char* format, ...) VEMO_PRINTF_LIKE(2, 3);
void warn(const std::string& source, const char* format, ...) VEMO_PRINTF_LIKE(2, 3);
void error(const std::string& source, const char* format, ...) VEMO_PRINTF_LIKE(2, 3);
void fatal(const std::string& source, const char* format, ...) VEMO_PRINTF_LIKE(2, 3);
void debugv(const std::string& source, const char* format, va_list args);
void infov(const std::string& source, const char* format, va_list args);
void warnv(const std::string& source, const char* format, va_list args);
void errorv(const std::string& source, const char* format, va_list args);
void fatalv(const std::string& source, const char* format, va_list args);
void debug(const std::string& source, Json::Value* value);
void info(const std::string& source, Json::Value* value);
void warn(const std::string& source, Json::Value* value);
void error(const std::string& source, Json::Value* value);
void fatal(const std::string& source, Json::Value* value);

} // namespace vemo::system::util
