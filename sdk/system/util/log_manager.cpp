/*
 * Decides which records pass, queues them and delivers them on one worker thread. A producer first
 * consults cached level bounds without a lock, and takes mutex_ for the source rules when the
 * level alone can't decide; an accepted record comes from the pool, is filled and is pushed. The
 * worker copies the appender list once per batch, and each appender filters again through
 * accepts(). Changes to the appenders or the global filter must end in settingsChanged(), or
 * producers would go on using outdated bounds.
 */
#include "system/util/log_manager.h"

#include "system/this_thread/thread_name.h"
#include "system/util/detail/filter_generation.h"
#include "system/util/console_log_appender.h"
#include "system/util/detail/log_record_pool.h"
#include "system/util/diagnosis_publisher_log_appender.h"
#include "system/util/iso_time.h"
#include "system/util/log_appender.h"
#include "system/util/log_config_appenders.h"
#include "system/util/source_pattern.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>

namespace vemo::system::util {
namespace {

constexpr size_t formatBufferSize = 65536;  // a longer message keeps its first 65,535 bytes

// The destructor body runs before the members go, so raw is null and ended is set by the time
// `manager` drops its reference. Calls to current() or getDefault() made during that teardown get
// null.
struct DefaultManager {
    ~DefaultManager()
    {
        raw.store(nullptr, std::memory_order_release);
        ended.store(true, std::memory_order_release);
    }

    std::once_flag once;
    std::shared_ptr<LogManager> manager;
    std::atomic<LogManager*> raw{nullptr};
    std::atomic<bool> ended{false};
};

DefaultManager& defaultManager()
{
    static DefaultManager instance;
    return instance;
}

// Both bounds share one word so that a single atomic load reads a matching pair. The casts through
// uint32_t stop a negative bound from spreading its sign into the other half. Bounds 1 and 3 pack
// to 0x0000000300000001.
uint64_t packBounds(LogLevel dropBelow, LogLevel takeFrom)
{
    return static_cast<uint32_t>(dropBelow) | (static_cast<uint64_t>(static_cast<uint32_t>(takeFrom)) << 32);
}

// Sets source, level and time on a pooled record, but not its content: the caller must run a
// content setter before pushing it.
std::shared_ptr<LogData> makeRecord(const std::string& source, LogLevel level)
{
    std::shared_ptr<LogData> record = detail::LogRecordPool::take();
    record->logSource.assign(source);
    record->logLevel = level;
    detail::formatIsoTime(detail::wallClockMicroseconds(), detail::TimeZone::local, record->logTime);
    return record;
}

} // namespace

// The initial bounds drop any level below INT32_MAX, which suits a manager with no appenders. The
// thread starts in the body, when the queue and the other members it uses exist.
LogManager::LogManager() : levelBounds_(packBounds(INT32_MAX, INT32_MAX)), queue_(queueBound)
{
    worker_ = std::thread([this] { run(); });
}

LogManager::~LogManager()
{
    queue_.stop();
    // Must finish before the members are destroyed, since run() uses mutex_, appenders_ and
    // queue_.
    worker_.join();
}

std::shared_ptr<LogManager> LogManager::getDefault()
{
    DefaultManager& instance = defaultManager();
    if (instance.ended.load(std::memory_order_acquire))
        return nullptr;
    std::call_once(instance.once, [&instance] {
        instance.manager = std::make_shared<LogManager>();
        // Published after `manager` holds its reference; the acquire load in current() then sees a
        // finished object.
        instance.raw.store(instance.manager.get(), std::memory_order_release);
    });
    return instance.manager;
}

void LogManager::setDefault(const std::shared_ptr<LogManager>& manager)
{
    if (!manager)
        return;
    DefaultManager& instance = defaultManager();
    std::call_once(instance.once, [&instance, &manager] {
        instance.manager = manager;
        instance.raw.store(manager.get(), std::memory_order_release);
    });
}

LogManager* LogManager::current()
{
    LogManager* manager = defaultManager().raw.load(std::memory_order_acquire);
    // The temporary shared_ptr from getDefault() dies at once, but the static holder still owns
    // the manager, so the raw pointer stays valid.
    return manager ? manager : getDefault().get();
}

void LogManager::addAppender(const std::shared_ptr<LogAppender>& appender)
{
    if (!appender)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    appenders_.push_back(appender);
    settingsChanged();
}

// A batch already being delivered uses the worker's own copy of the list, so the removed appender
// may still receive records for a moment after this returns.
void LogManager::removeAppender(const std::shared_ptr<LogAppender>& appender)
{
    AppenderList removed;  // released after the lock
    std::lock_guard<std::mutex> lock(mutex_);
    // Stable, so the remaining appenders keep their delivery order. An appender added twice loses
    // both entries.
    auto keep = std::stable_partition(appenders_.begin(), appenders_.end(),
                                      [&appender](const auto& entry) { return entry != appender; });
    removed.assign(std::make_move_iterator(keep), std::make_move_iterator(appenders_.end()));
    appenders_.erase(keep, appenders_.end());
    settingsChanged();
}

void LogManager::removeAllAppenders()
{
    // Declared before the lock and so destroyed after it: appender destructors don't run under
    // mutex_.
    AppenderList removed;
    std::lock_guard<std::mutex> lock(mutex_);
    removed.swap(appenders_);
    settingsChanged();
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
    settingsChanged();
}

void LogManager::addConsoleAppender()
{
    addAppender(std::make_shared<ConsoleLogAppender>(LOG_LEVEL_DEBUG));
}

void LogManager::addFileAppender(const std::string& path)
{
    FileLogAppenderConfig entry;
    entry.logLevel = LOG_LEVEL_DEBUG;
    entry.filename = path;
    addAppender(makeFileAppender(entry));
}

void LogManager::configure(const LogConfig& config, const std::string& processName)
{
    AppenderList appenders{makeConsoleAppender(config.console)};
    for (const auto& entry : config.files)
        appenders.push_back(makeFileAppender(entry));
    const AppenderList publishers = makeDiagnosisPublishers(config.diagnosisPublishers, processName);
    appenders.insert(appenders.end(), publishers.begin(), publishers.end());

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
    // Holds the files of the last configure; one added through addFileAppender is not listed.
    return files_;
}

void LogManager::replaceDiagnosisPublishers(const std::vector<std::string>& topicsToKeep,
                                            const std::vector<DiagnosisPublisherConfig>& publishers,
                                            const std::string& processName)
{
    const AppenderList added = makeDiagnosisPublishers(publishers, processName);
    AppenderList removed;
    std::lock_guard<std::mutex> lock(mutex_);
    auto keep = std::stable_partition(appenders_.begin(), appenders_.end(), [&](const auto& appender) {
        const auto* publisher = dynamic_cast<const DiagnosisPublisherLogAppender*>(appender.get());
        return !publisher
               || std::find(topicsToKeep.begin(), topicsToKeep.end(), publisher->getTopic()) != topicsToKeep.end();
    });
    removed.assign(std::make_move_iterator(keep), std::make_move_iterator(appenders_.end()));
    appenders_.erase(keep, appenders_.end());
    appenders_.insert(appenders_.end(), added.begin(), added.end());
    settingsChanged();
}

void LogManager::settingsChanged()
{
    // The generation advances first, so the refresh stamps its result with the new number. In
    // between, filterVersion_ no longer matches and producers fall back to the locked check.
    detail::advanceFilterGeneration();
    refreshLevelBounds();
}

void LogManager::refreshLevelBounds() const
{
    // Read before the settings: if the generation moves during the computation, the stored version
    // is already behind and the next locked check refreshes again.
    const uint64_t version = detail::currentFilterGeneration();
    bool anyInclude = !global_.includeLogSources.empty();
    bool anyPattern = anyInclude || !global_.excludeLogSources.empty();
    LogLevel lowest = INT32_MAX;
    for (const auto& entry : appenders_) {
        const LogAppender& appender = *entry;
        anyInclude = anyInclude || !appender.includeSources().empty();
        anyPattern = anyPattern || anyInclude || !appender.excludeSources().empty();
        lowest = std::min(lowest, appender.getLogLevel());
    }
    // A level must reach both the global minimum and that of at least one appender. With global 1
    // and appenders at 2 and 3, the floor is 2.
    const LogLevel floor = appenders_.empty() ? INT32_MAX : std::max(global_.logLevel, lowest);
    // With no patterns, floor 2 drops 0 and 1 and takes 2 and up. An exclude pattern may reject
    // any source, so nothing is taken on level alone. An include pattern can admit a record below
    // the floor, so nothing is dropped on level alone either.
    levelBounds_.store(packBounds(anyInclude ? INT32_MIN : floor, anyPattern ? INT32_MAX : floor),
                       std::memory_order_relaxed);
    // Stored last, with release: a producer that sees this version through its acquire load also
    // sees the bounds belonging to it.
    filterVersion_.store(version, std::memory_order_release);
}

LogManager::LevelDecision LogManager::decideByLevel(LogLevel level) const
{
    if (filterVersion_.load(std::memory_order_acquire) != detail::currentFilterGeneration())
        return LevelDecision::ask;
    const uint64_t bounds = levelBounds_.load(std::memory_order_relaxed);
    // Going back through uint32_t to int32_t restores negative bounds such as INT32_MIN.
    if (level < static_cast<int32_t>(static_cast<uint32_t>(bounds)))
        return LevelDecision::drop;
    if (level >= static_cast<int32_t>(static_cast<uint32_t>(bounds >> 32)))
        return LevelDecision::take;
    return LevelDecision::ask;
}

bool LogManager::isIncludedLocked(const std::string& source) const
{
    // An include match on the global list or on one appender is enough, and wouldQueue then
    // ignores levels and excludes.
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
    // One and the same appender must accept both level and source. At level 1, an appender at 1
    // that excludes the source and another at 3 leave the record filtered, as does an empty list.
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
    const LevelDecision decision = decideByLevel(level);
    if (decision != LevelDecision::ask)
        return decision == LevelDecision::take;
    std::lock_guard<std::mutex> lock(mutex_);
    // Refreshing here, where the lock is already held, lets later calls decide without it again.
    if (filterVersion_.load(std::memory_order_relaxed) != detail::currentFilterGeneration())
        refreshLevelBounds();
    return isIncludedLocked(source) || !isFilteredLocked(source, level);
}

uint8_t LogManager::levelMask(const std::string& source) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (filterVersion_.load(std::memory_order_relaxed) != detail::currentFilterGeneration())
        refreshLevelBounds();
    // An included source passes at every level, hence bits 0 to 4. Otherwise, a source that passes
    // from level 2 up gets 0x1C.
    if (isIncludedLocked(source))
        return 0x1F;
    uint8_t mask = 0;
    for (LogLevel level = LOG_LEVEL_DEBUG; level <= LOG_LEVEL_FATAL; ++level)
        if (!isFilteredLocked(source, level))
            mask = static_cast<uint8_t>(mask | (1u << level));
    return mask;
}

void LogManager::formatAndQueue(const std::string& source, LogLevel level, const char* format, va_list args)
{
    char buffer[formatBufferSize];
    const int written = std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    buffer[formatBufferSize - 1] = '\0';
    // vsnprintf returns the length the full message would have had, so 70,000 is cut to 65,535
    // below. After an error the length comes from the buffer, where the terminator just written
    // bounds strlen.
    size_t length = written < 0 ? std::strlen(buffer) : static_cast<size_t>(written);
    if (length > formatBufferSize - 1)
        length = formatBufferSize - 1;
    queueText(source, level, buffer, length);
}

void LogManager::enqueue(const std::string& source, LogLevel level, const char* text, size_t length)
{
    if (wouldQueue(source, level))
        queueText(source, level, text, length);
}

void LogManager::enqueue(const std::string& source, LogLevel level, Json::Value* value)
{
    // Taken over before the filter runs, so a dropped record or a throwing makeRecord still
    // deletes the value.
    std::unique_ptr<Json::Value> owned(value);
    if (!wouldQueue(source, level))
        return;
    std::shared_ptr<LogData> record = makeRecord(source, level);
    record->setJsonLog(owned.release());
    queue_.push(std::move(record));
}

void LogManager::queueText(const std::string& source, LogLevel level, const char* text, size_t length)
{
    std::shared_ptr<LogData> record = makeRecord(source, level);
    record->setStringLog(text, length);
    // May wait for room, so mutex_ must not be held here: the worker needs it to start delivering
    // a batch.
    queue_.push(std::move(record));
}

void LogManager::deliver(const AppenderList& appenders, const Record& record)
{
    for (const auto& appender : appenders) {
        // A record is queued when at least one appender might want it, so each one still has to
        // check for itself.
        if (!appender->accepts(*record))
            continue;
        // Caught per appender, so one failing append doesn't keep the record from the rest.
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
    // Goes to stderr because a log call from here would push into the queue that this same thread
    // has to empty.
    std::fprintf(stderr, "log appender failed: %s (later failures are not reported)\n", what);
}

void LogManager::run()
{
    this_thread::setThreadName("LogWorker");
    queue_.becomeConsumer();
    std::vector<Record> batch;
    batch.reserve(detail::LogQueue::maxBatch);
    while (queue_.takeBatch(batch) > 0) {
        // Scoped to one batch: the copy lets appenders write without mutex_ held, and dropping it
        // before the next wait keeps an idle worker from holding removed appenders alive.
        AppenderList appenders;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            appenders = appenders_;
        }
        // Records come from other cores: ask for the next ones while this one is written.
        constexpr size_t ahead = 4;
        for (size_t i = 0; i < batch.size(); ++i) {
            // Keeps the index in range: in a batch of 10, record 5 prefetches record 9 and record
            // 6 prefetches nothing.
            if (i + ahead < batch.size())
                __builtin_prefetch(batch[i + ahead].get());
            deliver(appenders, batch[i]);
        }
        // Runs once every appender has been offered the whole batch, since the pool may hand these
        // records to producers again.
        detail::LogRecordPool::giveBack(batch);
    }
}

} // namespace vemo::system::util
