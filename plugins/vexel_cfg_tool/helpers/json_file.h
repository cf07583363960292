// JSON and text files of the configuration tools: metadata, tool files and
// side files are read whole and written whole. GUI thread; never throws.
#pragma once

#include <QString>

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

// Files above this size are refused unread ("file too large").
inline constexpr qint64 maxJsonFileBytes = 64 * 1024 * 1024;

// Which kind of failure the error text of readJsonFile is, for the box that
// words it: the reader's own texts ("failed to open file", "file content is
// empty", "failed to read file", "unknown exception") or a text from elsewhere
// (the JSON reader's messages, an exception's). The reader never gives the last
// two: a caller does, for a file it read but refuses, refused with its own
// translated sentence as the text, noConfiguration with a raw one.
enum class JsonFileProblem {
    none,
    cannotOpen,
    notAFile,
    tooLarge,
    cutShort,
    empty,
    notJson,
    raised,
    refused,
    noConfiguration
};

// Regular files only: a folder, a device or a file above the limit fails as
// unopened. A leading UTF-8 byte-order mark is skipped. On failure error holds
// the reader's English text and problem, when given, its kind; on success
// neither changes.
bool readJsonFile(QString& error, Json::Value& out, const QString& path, JsonFileProblem* problem = nullptr);
// Compact: one line ending in "\n"; else the styled form (three-space indent).
// Saved atomically: a failed write leaves the previous file as it was, and
// puts the system's reason in reason, when given.
bool writeJsonFile(const QString& path, const Json::Value& value, bool compact, QString* reason = nullptr);
// The whole text in the stream's default decoding; false (text cleared) when unopened.
bool readTextFile(QString& text, const QString& path);

} // namespace vemo::kairon::pilot_deck
