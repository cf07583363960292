// How the device tool says that a file it was to load was not loaded: a
// sentence per kind naming the file, the reader's own text as details. GUI
// thread.
#pragma once

#include "vexel_cfg_tool/helpers/json_file.h"

#include "host_api/commands/failure_text.h"

namespace vemo::kairon::pilot_deck {

// Also logs the file and the raw text.
FailureText vexelFileFailure(const JsonFileFailure& failure, const QString& path);

} // namespace vemo::kairon::pilot_deck
