#include "system/config/config_report.h"

#include <cstdarg>

namespace vemo::system::config {

namespace {

// The styled writer's layout (indent 3, margin 74, final line feed) is the one
// that readers of these lines know; it has no non-deprecated equal.
std::string styledText(const Json::Value& node)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::StyledWriter writer;
    return writer.write(node);
#pragma GCC diagnostic pop
}

} // namespace

const util::Logger& configLogger()
{
    static const util::Logger logger("vemo.system.config");
    return logger;
}

bool reportParseError(const Json::Value& node, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    configLogger().logv(util::LOG_LEVEL_WARN, format, args);
    va_end(args);
    configLogger().warn("Config content: %s", styledText(node).c_str());
    return false;
}

bool reportConfigError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    configLogger().logv(util::LOG_LEVEL_WARN, format, args);
    va_end(args);
    return false;
}

} // namespace vemo::system::config
