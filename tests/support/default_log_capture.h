// Captures what the process's default log manager writes while a test runs:
// adds a capturing appender on construction and removes it on destruction.
// Used from the test thread; the appender itself runs on the log worker.
#pragma once

#include "support/capturing_log_appender.h"

#include <memory>
#include <string>
#include <vector>

namespace pilotdeck::test {

class DefaultLogCapture {
public:
    explicit DefaultLogCapture(vemo::system::util::LogLevel level = vemo::system::util::LOG_LEVEL_DEBUG);
    DefaultLogCapture(const DefaultLogCapture&) = delete;
    DefaultLogCapture& operator=(const DefaultLogCapture&) = delete;
    ~DefaultLogCapture();

    // Returns once every record logged before the call has been written.
    void sync();
    // Records of one source written so far, in order (call sync first).
    std::vector<std::shared_ptr<const vemo::system::util::LogData>> recordsFrom(const std::string& source) const;
    std::vector<std::string> textsFrom(const std::string& source) const;

private:
    std::shared_ptr<CapturingLogAppender> appender_;
    size_t syncs_ = 0;
};

} // namespace pilotdeck::test
