#include "system/util/log_appender.h"

#include "system/util/source_pattern.h"

namespace vemo::system::util {
namespace {

std::atomic<uint64_t> appenderSettingsVersion{1};

void settingsMayChange()
{
    appenderSettingsVersion.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace

LogAppender::LogAppender(LogLevel level) : logLevel_(level) {}

LogAppender::~LogAppender() = default;

uint64_t LogAppender::settingsVersion()
{
    return appenderSettingsVersion.load(std::memory_order_acquire);
}

void LogAppender::setLogLevel(LogLevel level)
{
    logLevel_.store(level, std::memory_order_relaxed);
    settingsMayChange();
}

std::vector<std::string>& LogAppender::excludeSources()
{
    settingsMayChange();
    return excludeSources_;
}

std::vector<std::string>& LogAppender::includeSources()
{
    settingsMayChange();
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
    if (isIncluded(record.logSource))
        return true;
    return record.logLevel >= getLogLevel() && !isExcluded(record.logSource);
}

} // namespace vemo::system::util
