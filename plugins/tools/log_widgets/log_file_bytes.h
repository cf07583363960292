// Writes all of a log file's bytes, repeating partial writes, as both viewers
// save. GUI thread.
#pragma once

#include <string>

class QIODevice;

namespace vemo::kairon::pilot_deck::log_view {

// False at the first write that fails or writes nothing.
bool writeAllBytes(QIODevice& device, const std::string& bytes);

} // namespace vemo::kairon::pilot_deck::log_view
