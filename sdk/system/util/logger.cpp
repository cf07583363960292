/*
 * Turns log calls into records for the LogManager and drops unwanted printf-style lines before
 * they are formatted. The methods of a Logger end in logv, which asks the manager by level and,
 * when that does not settle it, consults the logger's own cache in queuesLevel. The free functions
 * go through logFormatted, which has no cache and asks the manager per call. A source name is an
 * immutable shared string replaced under the mutex, and a rename advances the filter generation so
 * that cached answers expire. JSON values go to the manager without a level check here.
 */
#include "system/util/logger.h"

#include "system/util/detail/filter_generation.h"
#include "system/util/log_manager.h"

#include <json/json.h>

#include <cstdio>
#include <cstring>

namespace vemo::system::util {
namespace {

// Takes over the value: the manager gets it or, when there is none, it is deleted here, so callers
// must not touch it afterwards.
void logJson(const std::string& source, LogLevel level, Json::Value* value)
{
    const std::shared_ptr<LogManager> manager = LogManager::getDefault();
    if (manager)
        manager->enqueue(source, level, value);
    else
        delete value;
}

} // namespace

void logFormatted(const std::string& source, LogLevel level, const char* format, va_list args)
{
    LogManager* manager = LogManager::current();
    if (manager && manager->wouldQueue(source, level))
        manager->formatAndQueue(source, level, format, args);
}

Logger::Logger(const std::string& source) : source_(std::make_shared<const std::string>(source)) {}

// The copy shares the immutable name but starts with an empty levelCache_ of its own.
Logger::Logger(const Logger& other) : source_(other.sourceName()) {}

Logger& Logger::operator=(const Logger& other)
{
    if (this != &other) {
        // Read before this logger's mutex is taken, so the two mutexes are never held together and
        // a = b beside b = a cannot deadlock.
        std::shared_ptr<const std::string> name = other.sourceName();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            source_ = std::move(name);
        }
        // Only after the new name is in place: advanced earlier, another thread could cache the
        // old name's answer under the new generation.
        detail::advanceFilterGeneration();
    }
    return *this;
}

Logger::~Logger() = default;

std::shared_ptr<const std::string> Logger::sourceName() const
{
    // The lock covers only the pointer copy; the caller's reference then keeps the string alive
    // through a later rename.
    std::lock_guard<std::mutex> lock(mutex_);
    return source_;
}

std::string Logger::getSource() const { return *sourceName(); }

void Logger::setSource(const std::string& source)
{
    auto name = std::make_shared<const std::string>(source);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The old string leaves in name and is released after the lock, just as the new one was
        // allocated before it.
        source_.swap(name);
    }
    detail::advanceFilterGeneration();  // cached decisions were for the old name
}

void Logger::logv(LogLevel level, const char* format, va_list args) const
{
    // The level alone usually decides; then the source name is not even read.
    LogManager* manager = LogManager::current();
    if (!manager)
        return;
    const LogManager::LevelDecision decision = manager->decideByLevel(level);
    if (decision == LogManager::LevelDecision::drop)
        return;
    std::shared_ptr<const std::string> name;
    if (decision == LogManager::LevelDecision::ask && !queuesLevel(*manager, level, name))
        return;
    // Still empty when the level alone decided or the cache answered without reading the name.
    if (!name)
        name = sourceName();
    manager->formatAndQueue(*name, level, format, args);
}

// Answers from one 64-bit word: the generation in the upper 56 bits, one bit per level below. With
// generation 5 and mask 24 (bits 3 and 4) the word is 5 * 256 + 24 = 1304; bit 4 is set, so level
// 4 is queued, while bit 2 is clear and level 2 is dropped.
bool Logger::queuesLevel(const LogManager& manager, LogLevel level, std::shared_ptr<const std::string>& name) const
{
    // Such a level has no bit in the mask, and shifting by a negative one would be undefined, so
    // the manager is asked directly.
    if (level < LOG_LEVEL_DEBUG || level > LOG_LEVEL_FATAL) {
        name = sourceName();
        return manager.wouldQueue(*name, level);
    }
    // Read before the name and the settings, so that any change after it shows as stale.
    const uint64_t generation = detail::currentFilterGeneration();
    uint64_t cached = levelCache_.load(std::memory_order_acquire);
    // The shift by 8 loses the generation's top 8 bits, so they are masked off here too; otherwise
    // the two sides could never match once those bits were in use.
    if ((cached >> 8) != (generation & (UINT64_MAX >> 8))) {
        name = sourceName();
        cached = ((generation & (UINT64_MAX >> 8)) << 8) | manager.levelMask(*name);
        // Generation and mask are stored as one word, so racing threads cannot mix them; an older
        // word merely fails the next comparison.
        levelCache_.store(cached, std::memory_order_release);
    }
    return (cached >> level & 1u) != 0;
}

void Logger::log(LogLevel level, Json::Value* value) const { logJson(*sourceName(), level, value); }

// va_start has to stand in the variadic function itself, so each level needs its own body around
// logv.
#define VEMO_LOGGER_LEVEL(name, level)                  \
    void Logger::name(const char* format, ...) const    \
    {                                                   \
        va_list args;                                   \
        va_start(args, format);                         \
        logv(level, format, args);                      \
        va_end(args);                                   \
    }
VEMO_LOGGER_LEVEL(debug, LOG_LEVEL_DEBUG)
VEMO_LOGGER_LEVEL(info, LOG_LEVEL_INFO)
VEMO_LOGGER_LEVEL(warn, LOG_LEVEL_WARN)
VEMO_LOGGER_LEVEL(error, LOG_LEVEL_ERROR)
VEMO_LOGGER_LEVEL(fatal, LOG_LEVEL_FATAL)
#undef VEMO_LOGGER_LEVEL

void log(LogLevel level, const std::string& source, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logFormatted(source, level, format, args);
    va_end(args);
}

// Each use defines three functions: variadic, va_list (suffix v) and JSON. The v form leaves
// va_end to the caller who started the list.
#define VEMO_FREE_LEVEL(name, level)                                           \
    void name(const std::string& source, const char* format, ...)              \
    {                                                                          \
        va_list args;                                                          \
        va_start(args, format);                                                \
        logFormatted(source, level, format, args);                             \
        va_end(args);                                                          \
    }                                                                          \
    void name##v(const std::string& source, const char* format, va_list args)  \
    {                                                                          \
        logFormatted(source, level, format, args);                             \
    }                                                                          \
    void name(const std::string& source, Json::Value* value) { logJson(source, level, value); }
VEMO_FREE_LEVEL(debug, LOG_LEVEL_DEBUG)
VEMO_FREE_LEVEL(info, LOG_LEVEL_INFO)
VEMO_FREE_LEVEL(warn, LOG_LEVEL_WARN)
VEMO_FREE_LEVEL(error, LOG_LEVEL_ERROR)
VEMO_FREE_LEVEL(fatal, LOG_LEVEL_FATAL)
#undef VEMO_FREE_LEVEL

} // namespace vemo::system::util
