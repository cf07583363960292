// The configuration tool's own JSON files: configuration files (".krconf",
// saved compact) and the public-item list. On the shared file helpers of the
// configuration tools, whose readTextFile the tool uses as it is. GUI thread;
// never throws.
#pragma once

#include "vexel_cfg_tool/helpers/json_file.h"
#include "vexel_cfg_tool/tool/json_file_failure.h"

#include <QString>

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

// A file that was not loaded as the box says it: a sentence per kind naming
// the file, the reader's own text as details. Also logs both.
FailureText configFileFailure(const JsonFileFailure& failure, const QString& path);
// A leading byte-order mark and comments are accepted. On failure out is left
// as it was and failure holds the box's words.
bool loadJsonFile(FailureText& failure, Json::Value& out, const QString& path);
// Compact: one line ending in a single "\n"; else the styled form. The old
// file stays as it was unless every byte was written; a failure puts the
// system's reason in reason, when given.
bool saveJsonFile(const QString& path, const Json::Value& document, bool compact, QString* reason = nullptr);

} // namespace vemo::kairon::pilot_deck
