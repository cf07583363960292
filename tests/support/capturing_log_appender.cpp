/*
 * Collects log records under one mutex, which the appending and the reading threads share. Each
 * append wakes the waiters, and the readers work on copies of the list.
 */
#include "support/capturing_log_appender.h"

namespace pilotdeck::test {

using vemo::system::util::LogData;

CapturingLogAppender::CapturingLogAppender(vemo::system::util::LogLevel level) : LogAppender(level) {}

void CapturingLogAppender::append(const std::shared_ptr<const LogData>& record)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(record);
    }
    // Notified after the lock is released, so a woken waiter need not block on it.
    arrived_.notify_all();
}

bool CapturingLogAppender::waitFor(size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts all records kept so far, not just those since the call, so earlier arrivals can
    // satisfy it at once.
    return arrived_.wait_for(lock, timeout, [&] { return records_.size() >= count; });
}

std::vector<std::shared_ptr<const LogData>> CapturingLogAppender::records() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

std::vector<std::string> CapturingLogAppender::texts() const
{
    return textsFrom("");
}

std::vector<std::string> CapturingLogAppender::textsFrom(const std::string& source) const
{
    std::vector<std::string> texts;
    for (const auto& record : records())
        if (source.empty() || record->logSource == source)
            texts.push_back(record->stringOfLog);
    return texts;
}

} // namespace pilotdeck::test
