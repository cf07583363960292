// The appenders a log configuration describes, each with its entry's level and
// source filters: what LogManager's set-up installs. Any thread.
#pragma once

#include "system/util/log_appender_config.h"
#include "system/util/log_config.h"

#include <memory>
#include <string>
#include <vector>

namespace vemo::system::util {

class LogAppender;

std::shared_ptr<LogAppender> makeConsoleAppender(const LogAppenderConfig& config);
std::shared_ptr<LogAppender> makeFileAppender(const FileLogAppenderConfig& entry);
// One per entry; without entries, one at info on "<process name>/log_message",
// or none when the name is empty.
std::vector<std::shared_ptr<LogAppender>> makeDiagnosisPublishers(const std::vector<DiagnosisPublisherConfig>& entries,
                                                                   const std::string& processName);

} // namespace vemo::system::util
