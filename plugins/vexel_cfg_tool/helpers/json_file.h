// JSON and text files of the configuration tools: metadata, tool files and
// side files are read whole and written whole. GUI thread; never throws.
#pragma once

#include <QString>

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

// Files above this size are refused unread ("file too large").
inline constexpr qint64 maxJsonFileBytes = 64 * 1024 * 1024;

// Why a JSON file was not read, by kind; each tool words the kind in its own
// language and keeps the raw text for the details and the log. The reader
// never gives noConfiguration: a caller does, for JSON that is not its file.
enum class JsonFileProblem { none, cannotOpen, notAFile, tooLarge, cutShort, notJson, noConfiguration };

struct JsonFileFailure {
    JsonFileProblem problem = JsonFileProblem::none;
    // English, as the reader or parser gave it: "failed to open file",
    // "file content is empty", "* Line 1, Column 1 Syntax error: ...".
    QString raw;
};

// Regular files only. A leading UTF-8 byte-order mark is skipped. An empty
// file is not JSON. On success failure is left as it was.
bool readJsonFile(JsonFileFailure& failure, Json::Value& out, const QString& path);
// Compact: one line ending in "\n"; else the styled form (three-space indent).
// Saved atomically: a failed write leaves the previous file as it was, and
// puts the system's reason in reason, when given.
bool writeJsonFile(const QString& path, const Json::Value& value, bool compact, QString* reason = nullptr);
// The whole text in the stream's default decoding; false (text cleared) when unopened.
bool readTextFile(QString& text, const QString& path);

} // namespace vemo::kairon::pilot_deck
