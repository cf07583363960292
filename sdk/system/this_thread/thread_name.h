// Names the calling thread for diagnostics (worker threads call it first thing).
// Names keep at most 15 bytes, the limit of the platform's thread names.
#pragma once

#include <string>

namespace vemo::system::this_thread {

// Longer names are cut to their first 15 bytes with a warning; never throws.
void setThreadName(const std::string& name);

} // namespace vemo::system::this_thread
