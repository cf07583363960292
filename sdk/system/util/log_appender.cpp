/*
 * Holds an appender's level and source patterns and decides from them which records it accepts.
 * Changing the level or asking for a modifiable list also advances the filter generation.
 */
#include "system/util/log_appender.h"

#include "system/util/detail/filter_generation.h"
#include "system/util/source_pattern.h"

namespace vemo::system::util {

LogAppender::LogAppender(LogLevel level) : logLevel_(level) {}

LogAppender::~LogAppender() = default;

void LogAppender::setLogLevel(LogLevel level)
{
    logLevel_.store(level, std::memory_order_relaxed);
    detail::advanceFilterGeneration();
}

std::vector<std::string>& LogAppender::excludeSources()
{
    // Advances as the list is handed out, before the caller writes to it; later writes through a
    // kept reference advance nothing.
    detail::advanceFilterGeneration();
    return excludeSources_;
}

std::vector<std::string>& LogAppender::includeSources()
{
    detail::advanceFilterGeneration();
    return includeSources_;
}

bool LogAppender::isExcluded(const std::string& source) const
{
    return matchesAnySourcePattern(source, excludeSources_);
}

bool LogAppender::isIncluded(const std::string& source) const
{
    return matchesAnySourcePattern(source, includeSources_);
}

bool LogAppender::accepts(const LogData& record) const
{
    // Inclusion beats both other tests: a debug record from an included source passes an appender
    // set to error.
    if (isIncluded(record.logSource))
        return true;
    return record.logLevel >= getLogLevel() && !isExcluded(record.logSource);
}

} // namespace vemo::system::util
