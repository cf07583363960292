// Writes log lines to the process's console: debug and info to standard output,
// the rest to standard error, coloured by level on a terminal. Created by the
// log set-up; append runs on the log worker thread only.
#pragma once

#include "system/util/log_appender.h"

namespace vemo::system::util {

class ConsoleLogAppender : public LogAppender {
public:
    explicit ConsoleLogAppender(LogLevel level);
    ~ConsoleLogAppender() override;

    void append(const std::shared_ptr<const LogData>& record) override;
};

} // namespace vemo::system::util
