// A map file that could not be saved: the text the editors' error box shows
// for each way a save fails, and the log line with the path and the system's
// reason, which the box leaves out. Both map editors' saves report through it.
// GUI thread.
#pragma once

#include "host_api/widgets/atomic_file_save.h"

#include <QString>

#include <string>

namespace vemo::system::util {
class Logger;
}

namespace vemo::kairon::pilot_deck {

// The composite map writer's words, translated: "failed to open output file", "failed to write output file".
QString failedSaveText(FileSave outcome);
// The composite map writer's own text, then the system's reason when there is
// one: "failed to open output file: No such file or directory".
QString writerFailureText(const std::string& written, int code);
void logFailedSave(const system::util::Logger& log, const QString& path, const QString& reason);

} // namespace vemo::kairon::pilot_deck
