// What both log viewers say when a save fails, and the size above which they
// load no file. GUI thread.
#pragma once

#include "host_api/widgets/atomic_file_save.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck::log_view {

// Of a log file "Load Log" opens, unless a viewer is set otherwise.
inline constexpr std::uint64_t defaultMaxLogFileBytes = 256 * 1024 * 1024;

// "failed to open file" or "failed to write file"; null once saved.
const char* saveFailureText(FileSave save);

} // namespace vemo::kairon::pilot_deck::log_view
