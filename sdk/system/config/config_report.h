// Refusal messages of the configuration reader: each goes to the
// "vemo.system.config" logger at warn, optionally followed by the refused node.
// Any thread.
#pragma once

#include "system/util/logger.h"

#include <json/json.h>

namespace vemo::system::config {

// The one logger of the configuration reader and the encrypted configuration loader.
const util::Logger& configLogger();

// Logs the message, then "Config content: %s" with the node in styled form.
// Always false, so that reporting and failing are one statement.
bool reportParseError(const Json::Value& node, const char* format, ...) VEMO_PRINTF_LIKE(2, 3);
// Logs the message only. Always false.
bool reportConfigError(const char* format, ...) VEMO_PRINTF_LIKE(1, 2);

} // namespace vemo::system::config
