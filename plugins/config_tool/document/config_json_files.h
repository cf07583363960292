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

// The load box's words for loadJsonFile's error text and kind: its own
// sentence first, then the file and the kind; the English text as details.
// Also logs both.
FailureText configFileFailure(const QString& error, JsonFileProblem problem, const QString& path);
// A leading byte-order mark and comments are accepted. On failure out is left
// as it was, error holds the English text ("failed to open file", "file
// content is empty", the JSON reader's messages, ...) and problem, when
// given, its kind.
bool loadJsonFile(QString& error, Json::Value& out, const QString& path, JsonFileProblem* problem = nullptr);
// Compact: one line ending in a single "\n"; else the styled form. The old
// file stays as it was unless every byte was written; a failure puts the
// system's reason in reason, when given.
bool saveJsonFile(const QString& path, const Json::Value& document, bool compact, QString* reason = nullptr);

} // namespace vemo::kairon::pilot_deck
