// A map file that could not be saved: the text the editors' error box shows
// for each way a save fails, and the log line with the path and the system's
// reason, which the box leaves out. Both map editors' saves report through it.
// GUI thread.
#pragma once

#include "host_api/widgets/atomic_file_save.h"

#include <QString>

namespace vemo::system::util {
class Logger;
}

namespace vemo::kairon::pilot_deck {

// The composite map writer's words: "failed to open output file", "failed to write output file".
QString failedSaveText(FileSave outcome);
// The text of an errno value; fallback for 0.
QString systemErrorText(int code, const QString& fallback);
void logFailedSave(const system::util::Logger& log, const QString& path, const QString& reason);

} // namespace vemo::kairon::pilot_deck
