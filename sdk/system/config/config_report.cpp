/*
 * Formats refusal messages and sends them at warn to one shared logger.
 */
#include "system/config/config_report.h"

#include "system/util/json_text.h"

#include <cstdarg>

namespace vemo::system::config {

const util::Logger& configLogger()
{
    // Built on first use; the language runs this initialisation once even when threads arrive
    // together.
    static const util::Logger logger("vemo.system.config");
    return logger;
}

bool reportParseError(const Json::Value& node, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    configLogger().logv(util::LOG_LEVEL_WARN, format, args);
    va_end(args);
    // The node text is passed as an argument, since a percent sign in it would otherwise be read
    // as a format directive.
    configLogger().warn("Config content: %s", util::styledJsonText(node).c_str());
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
