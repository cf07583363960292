/*
 * Builds the appenders that configuration entries describe. Each maker constructs its concrete
 * type with the entry's level, then passes it through one helper that copies the source patterns
 * and returns it as the base type.
 */
#include "system/util/log_config_appenders.h"

#include "system/util/console_log_appender.h"
#include "system/util/diagnosis_publisher_log_appender.h"
#include "system/util/file_log_appender.h"

namespace vemo::system::util {
namespace {

template <typename Appender>
std::shared_ptr<LogAppender> withSources(std::shared_ptr<Appender> appender, const LogAppenderConfig& config)
{
    // Replaces both lists whole, through the modifiable overloads, while the appender is still
    // known only to its maker.
    appender->excludeSources() = config.excludeLogSources;
    appender->includeSources() = config.includeLogSources;
    return appender;
}

} // namespace

std::shared_ptr<LogAppender> makeConsoleAppender(const LogAppenderConfig& config)
{
    return withSources(std::make_shared<ConsoleLogAppender>(config.logLevel), config);
}

std::shared_ptr<LogAppender> makeFileAppender(const FileLogAppenderConfig& entry)
{
    return withSources(std::make_shared<FileLogAppender>(entry.filename, entry.logLevel, entry.append,
                                                         entry.maxFileSizeMB, entry.maxBackupIndex, entry.encrypt),
                       entry);
}

std::vector<std::shared_ptr<LogAppender>> makeDiagnosisPublishers(const std::vector<DiagnosisPublisherConfig>& entries,
                                                                   const std::string& processName)
{
    std::vector<std::shared_ptr<LogAppender>> publishers;
    for (const auto& entry : entries)
        publishers.push_back(
            withSources(std::make_shared<DiagnosisPublisherLogAppender>(entry.logLevel, entry.topic), entry));
    // The fallback has no entry to take patterns from, so it skips withSources. A process named
    // "camera" publishes on "camera/log_message".
    if (entries.empty() && !processName.empty())
        publishers.push_back(
            std::make_shared<DiagnosisPublisherLogAppender>(LOG_LEVEL_INFO, processName + "/log_message"));
    return publishers;
}

} // namespace vemo::system::util
