// JSON and text files of the configuration tools: metadata, tool files and
// side files are read whole and written whole. GUI thread; never throws.
#pragma once

#include <QString>

#include <json/json.h>

class QIODevice;
class QSaveFile;

namespace vemo::kairon::pilot_deck {

// Files above this size are refused unread ("file too large").
inline constexpr qint64 maxJsonFileBytes = 64 * 1024 * 1024;

// Regular files only. A leading UTF-8 byte-order mark is skipped. On failure
// error holds "failed to open file", "not a regular file", "file too large",
// "failed to read file", "file content is empty" or the parser's report; on
// success error is left as it was.
bool readJsonFile(QString& error, Json::Value& out, const QString& path);
// Compact: one line ending in "\n"; else the styled form (three-space indent).
// Written to a temporary file first and renamed over the old one, so a failed
// write leaves the previous file as it was.
bool writeJsonFile(const QString& path, const Json::Value& value, bool compact);
// The whole text in the stream's default decoding; false (text cleared) when unopened.
bool readTextFile(QString& text, const QString& path);
// False at the first write that moves no byte.
bool writeAllToDevice(QIODevice& device, const char* data, qint64 size);
// Writes everything into the opened file and commits it; on any failure,
// including one that shows only when the buffer is flushed, the write is
// cancelled and the old file stays.
bool writeAllAndCommit(QSaveFile& file, const char* data, qint64 size);

} // namespace vemo::kairon::pilot_deck
