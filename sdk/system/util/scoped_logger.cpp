/*
 * Logs at both ends of its life; the two-name constructor delegates, so "Begin." is written once.
 */
#include "system/util/scoped_logger.h"

namespace vemo::system::util {

ScopedLogger::ScopedLogger(const std::string& name) : Logger(name)
{
    info("Begin.");
}

ScopedLogger::ScopedLogger(const std::string& className, const std::string& methodName)
    : ScopedLogger(className + "." + methodName)
{
}

ScopedLogger::~ScopedLogger()
{
    // The Logger base is destroyed after this body, so it can still log here.
    info("End.");
}

} // namespace vemo::system::util
