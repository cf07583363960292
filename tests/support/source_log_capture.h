// Captures one log source's lines at every level while it lives: the default
// log manager's level is raised to debug and put back afterwards. Lines an
// earlier test left queued are not among them. Test thread only (the appender
// itself runs on the log worker).
#pragma once

#include "support/default_log_capture.h"
#include "system/util/log_appender_config.h"

#include <memory>
#include <string>
#include <vector>

namespace vemo::system::util {
class LogManager;
} // namespace vemo::system::util

namespace pilotdeck::test {

class SourceLogCapture {
public:
    explicit SourceLogCapture(std::string source);
    ~SourceLogCapture();
    SourceLogCapture(const SourceLogCapture&) = delete;
    SourceLogCapture& operator=(const SourceLogCapture&) = delete;

    // Every line of the source logged so far, ending with a marker logged now
    // ("end of test <n>", counting the calls).
    std::vector<std::string> texts();
    bool contains(const std::string& part);

private:
    std::string source_;
    std::shared_ptr<vemo::system::util::LogManager> manager_;
    DefaultLogCapture capture_;
    vemo::system::util::LogAppenderConfig saved_;
    int markers_ = 0;
};

} // namespace pilotdeck::test
