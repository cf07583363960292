// A log appender for tests: keeps every record it is given and lets the test
// thread wait until a number of them arrived. append runs on the log worker.
#pragma once

#include "system/util/log_appender.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pilotdeck::test {

class CapturingLogAppender : public vemo::system::util::LogAppender {
public:
    explicit CapturingLogAppender(vemo::system::util::LogLevel level = vemo::system::util::LOG_LEVEL_DEBUG);

    void append(const std::shared_ptr<const vemo::system::util::LogData>& record) override;

    // False when fewer than count records arrived within the time-out.
    bool waitFor(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::vector<std::shared_ptr<const vemo::system::util::LogData>> records() const;
    std::vector<std::string> texts() const;
    // Texts of the records from one source (empty: every record).
    std::vector<std::string> textsFrom(const std::string& source) const;

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::shared_ptr<const vemo::system::util::LogData>> records_;
};

} // namespace pilotdeck::test
