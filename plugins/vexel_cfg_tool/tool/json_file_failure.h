// How a configuration tool says that a JSON file it was to load was not
// loaded: the operation's own sentence first, translated (or a sentence in
// place of a text from elsewhere, such as the JSON reader's), then the file,
// then which kind of failure it was where that adds something; the English
// text behind the details. Each tool words its sentences in its own
// catalogue, which is loaded only with its plug-in. GUI thread.
#pragma once

#include "vexel_cfg_tool/helpers/json_file.h"

#include "host_api/commands/failure_text.h"

namespace vemo::kairon::pilot_deck {

// A tool's sentences, marked for translation in context.
struct JsonFileSentences {
    const char* context;
    // The reader's own texts, word for word: "failed to open file", "file
    // content is empty", "failed to read file", "unknown exception".
    const char* failedToOpen;
    const char* contentEmpty;
    const char* failedToRead;
    const char* unknownException;
    // In place of the JSON reader's messages, of an exception's text, and of a
    // caller's raw reason for refusing the file.
    const char* notJson;
    const char* notRead;
    const char* noConfiguration;
    // Which kind, after the file.
    const char* missing;
    const char* notReadable;
    const char* notAFile;
    const char* tooLarge;
};

// The box's first line for the error text readJsonFile (or a caller) gave.
QString jsonFileSentence(const JsonFileSentences& sentences, const QString& error, JsonFileProblem problem);
// The box's words under the given first line. Also logs the file and the text.
FailureText jsonFileFailure(const JsonFileSentences& sentences, const QString& sentence, const QString& error,
                            JsonFileProblem problem, const QString& path);
// The device tool's own: the first line alone, for a box whose text names the
// file already; and the box's words under that line or the caller's.
QString vexelFileSentence(const QString& error, JsonFileProblem problem);
FailureText vexelFileFailure(const QString& error, JsonFileProblem problem, const QString& path);
FailureText vexelFileFailure(const QString& sentence, const QString& error, JsonFileProblem problem,
                             const QString& path);

} // namespace vemo::kairon::pilot_deck
