// The one log source of the SQLite provider's connection, statements and
// readers. Any thread.
#pragma once

#include "system/util/logger.h"

namespace vemo::data::sqlite::detail {

const system::util::Logger& sqliteLog();

} // namespace vemo::data::sqlite::detail
