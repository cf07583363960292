// LogManager's set-up operations: building console, file and diagnosis publisher
// appenders from the log configuration.
#include "system/util/log_manager.h"

#include "system/util/console_log_appender.h"
#include "system/util/diagnosis_publisher_log_appender.h"
#include "system/util/file_log_appender.h"

#include <algorithm>

namespace vemo::system::util {
namespace {

using AppenderList = std::vector<std::shared_ptr<LogAppender>>;

// Takes the concrete appender type and returns the base pointer, ready for an AppenderList. The
// lists are assigned before the appender joins a manager, so no lock is needed.
template <typename Appender>
std::shared_ptr<LogAppender> withSources(std::shared_ptr<Appender> appender, const LogAppenderConfig& config)
{
    appender->excludeSources() = config.excludeLogSources;
    appender->includeSources() = config.includeLogSources;
    return appender;
}

// The entry serves twice: its file settings go to the constructor, its source lists to
// withSources.
std::shared_ptr<LogAppender> makeFileAppender(const FileLogAppenderConfig& entry)
{
    return withSources(std::make_shared<FileLogAppender>(entry.filename, entry.logLevel, entry.append,
                                                         entry.maxFileSizeMB, entry.maxBackupIndex, entry.encrypt),
                       entry);
}

// One per entry; without entries, one at info on "<process name>/log_message",
// or none when the name is empty.
AppenderList makePublishers(const std::vector<DiagnosisPublisherConfig>& entries, const std::string& processName)
{
    AppenderList publishers;
    for (const auto& entry : entries)
        publishers.push_back(
            withSources(std::make_shared<DiagnosisPublisherLogAppender>(entry.logLevel, entry.topic), entry));
    // For a process named "planner" the topic is "planner/log_message". This fallback has no
    // source patterns of its own.
    if (entries.empty() && !processName.empty())
        publishers.push_back(
            std::make_shared<DiagnosisPublisherLogAppender>(LOG_LEVEL_INFO, processName + "/log_message"));
    return publishers;
}

} // namespace

void LogManager::addConsoleAppender()
{
    // Added without source patterns, so just the global filter restricts it beyond its level. Each
    // call adds one more console appender.
    addAppender(std::make_shared<ConsoleLogAppender>(LOG_LEVEL_DEBUG));
}

void LogManager::addFileAppender(const std::string& path)
{
    // Fields not set below keep the defaults of FileLogAppenderConfig.
    FileLogAppenderConfig entry;
    entry.logLevel = LOG_LEVEL_DEBUG;
    entry.filename = path;
    addAppender(makeFileAppender(entry));
}

void LogManager::configure(const LogConfig& config, const std::string& processName)
{
    // Appenders are made before the lock is taken, so producers aren't held up meanwhile. Console,
    // files, publishers is also the order of delivery.
    AppenderList appenders{withSources(std::make_shared<ConsoleLogAppender>(config.console.logLevel), config.console)};
    for (const auto& entry : config.files)
        appenders.push_back(makeFileAppender(entry));
    const AppenderList publishers = makePublishers(config.diagnosisPublishers, processName);
    appenders.insert(appenders.end(), publishers.begin(), publishers.end());

    // Filter and appender list change under one lock, so a locked check sees either the old
    // settings or the new ones, not a mixture.
    std::lock_guard<std::mutex> lock(mutex_);
    global_ = config.global;
    console_ = config.console;
    files_ = config.files;
    publishers_ = config.diagnosisPublishers;
    appenders_.swap(appenders); // the old ones go when `appenders` does, after the lock
    settingsChanged();
}

std::vector<FileLogAppenderConfig> LogManager::getFileAppenderConfigs() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return files_;
}

void LogManager::replaceDiagnosisPublishers(const std::vector<std::string>& topicsToKeep,
                                            const std::vector<DiagnosisPublisherConfig>& publishers,
                                            const std::string& processName)
{
    // An empty `publishers` doesn't mean none: the default publisher is made unless the process
    // name is empty too.
    const AppenderList added = makePublishers(publishers, processName);
    AppenderList removed;
    std::lock_guard<std::mutex> lock(mutex_);
    // Console and file appenders stay, and publishers stay if their topic is listed. Keeping "a"
    // from console, "b", "a" leaves console, "a", then the added ones. A topic both kept and given
    // in `publishers` ends up with two appenders.
    auto keep = std::stable_partition(appenders_.begin(), appenders_.end(), [&](const auto& appender) {
        const auto* publisher = dynamic_cast<const DiagnosisPublisherLogAppender*>(appender.get());
        return !publisher
               || std::find(topicsToKeep.begin(), topicsToKeep.end(), publisher->getTopic()) != topicsToKeep.end();
    });
    removed.assign(std::make_move_iterator(keep), std::make_move_iterator(appenders_.end()));
    appenders_.erase(keep, appenders_.end());
    appenders_.insert(appenders_.end(), added.begin(), added.end());
    // Must run while the lock is held, because it reads the appender list to compute the bounds.
    settingsChanged();
}

} // namespace vemo::system::util
