// A failure's own words with the system's reason for it, as the details and
// the log give them: "failed to open output file: Permission denied". What
// file_save_reason reads an operator's sentence from. Any thread.
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

// text alone when code is 0; otherwise text, ": " and the system's words for the errno code.
QString withSystemReason(const QString& text, int code);

} // namespace vemo::kairon::pilot_deck
