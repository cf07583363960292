// A logger for one call: named "Class.method", it writes "Begin." at info when
// made and "End." when destroyed. Lives on the stack of the thread it traces.
#pragma once

#include "system/util/logger.h"

#include <string>

namespace vemo::system::util {

class ScopedLogger : public Logger {
public:
    explicit ScopedLogger(const std::string& name);
    ScopedLogger(const std::string& className, const std::string& methodName);
    ScopedLogger(const ScopedLogger&) = delete;
    ScopedLogger& operator=(const ScopedLogger&) = delete;
    ~ScopedLogger();
};

} // namespace vemo::system::util
