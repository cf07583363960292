// Writes all of a log file's bytes, repeating partial writes, as both viewers
// save, and the size above which they load no file. GUI thread.
#pragma once

#include <cstdint>
#include <string>

class QIODevice;

namespace vemo::kairon::pilot_deck::log_view {

// Of a log file "Load Log" opens, unless a viewer is set otherwise.
inline constexpr std::uint64_t defaultMaxLogFileBytes = 256 * 1024 * 1024;

// False at the first write that fails or writes nothing.
bool writeAllBytes(QIODevice& device, const std::string& bytes);

} // namespace vemo::kairon::pilot_deck::log_view
