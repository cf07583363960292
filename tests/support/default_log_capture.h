// Captures what the process-wide default log manager writes while the object
// lives; textsFrom waits until everything logged before the call has arrived.
// Test thread only (the appender itself runs on the log worker).
#pragma once

#include "support/capturing_log_appender.h"

#include <memory>
#include <string>
#include <vector>

namespace pilotdeck::test {

class DefaultLogCapture {
public:
    DefaultLogCapture();
    ~DefaultLogCapture();
    DefaultLogCapture(const DefaultLogCapture&) = delete;
    DefaultLogCapture& operator=(const DefaultLogCapture&) = delete;

    // Texts of one source, in order, logged since construction or the last clear.
    std::vector<std::string> textsFrom(const std::string& source);
    // Texts of every source but the capture's own markers, in order.
    std::vector<std::string> texts();
    // The same records whole.
    std::vector<std::shared_ptr<const vemo::system::util::LogData>> records();
    // Texts of any of these sources, interleaved in the order they were logged.
    std::vector<std::string> textsFromAny(const std::vector<std::string>& sources);
    // The same records whole (level, time, JSON value).
    std::vector<std::shared_ptr<const vemo::system::util::LogData>> recordsFrom(const std::string& source);
    // Records of any of these sources, in the order they were logged.
    std::vector<std::shared_ptr<const vemo::system::util::LogData>> recordsFromAny(
        const std::vector<std::string>& sources);
    void clear();

private:
    void flush();

    std::shared_ptr<CapturingLogAppender> appender_;
    std::string marker_;
    std::size_t skipped_ = 0;
    std::size_t markers_ = 0;
};

} // namespace pilotdeck::test
