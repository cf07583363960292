// JSON and text files of the configuration tools: metadata, tool files and
// side files are read whole and written whole. GUI thread; never throws.
#pragma once

#include <QString>

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

// Files above this size are refused unread ("file too large").
inline constexpr qint64 maxJsonFileBytes = 64 * 1024 * 1024;

// Regular files only. A leading UTF-8 byte-order mark is skipped. On failure
// error holds "failed to open file", "not a regular file", "file too large",
// "failed to read file", "file content is empty" or the parser's report; on
// success error is left as it was.
bool readJsonFile(QString& error, Json::Value& out, const QString& path);
// Compact: one line ending in "\n"; else the styled form (three-space indent).
// Saved atomically: a failed write leaves the previous file as it was, and
// puts the system's reason in reason, when given.
bool writeJsonFile(const QString& path, const Json::Value& value, bool compact, QString* reason = nullptr);
// The whole text in the stream's default decoding; false (text cleared) when unopened.
bool readTextFile(QString& text, const QString& path);

} // namespace vemo::kairon::pilot_deck
