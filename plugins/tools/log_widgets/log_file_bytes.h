// What both log viewers say when a log file fails them, and the size above
// which they load no file. Every text names the file, in the operator's
// language; the system's own reason is for the box's details. GUI thread.
#pragma once

#include "host_api/widgets/atomic_file_save.h"
#include "host_api/widgets/prompt_runner.h"
#include "system/util/file_helpers.h"

#include <QString>

#include <cstdint>

namespace vemo::kairon::pilot_deck::log_view {

// Of a log file "Load Log" opens, unless a viewer is set otherwise.
inline constexpr std::uint64_t defaultMaxLogFileBytes = 256 * 1024 * 1024;

// A box's main text: the viewer's sentence, already translated, then the
// folder; a file's is the host's fileFailureText.
QString folderFailureText(const QString& sentence, const QString& path);
// "failed to open file" or "failed to write file", then the file; empty once saved.
QString saveFailureText(FileSave save, const QString& path);
// "failed to open file", "not a regular file", "file too large" or "failed to
// read file", then the file; empty once read.
QString readFailureText(system::util::FileRead read, const QString& path);

} // namespace vemo::kairon::pilot_deck::log_view
