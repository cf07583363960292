// How a configuration tool says that a JSON file it was to load was not
// loaded: a sentence per kind naming the file, the reader's own text as
// details. Each tool words the kinds in its own catalogue, which is loaded
// only with its plug-in. GUI thread.
#pragma once

#include "vexel_cfg_tool/helpers/json_file.h"

#include "host_api/commands/failure_text.h"

namespace vemo::kairon::pilot_deck {

// A tool's sentences, each with %1 for the file, marked for translation in context.
struct JsonFileSentences {
    const char* context;
    const char* cannotOpen;
    const char* notAFile;
    const char* tooLarge;
    const char* cutShort;
    const char* notJson;
    const char* noConfiguration;
};

// Also logs the file and the raw text.
FailureText jsonFileFailure(const JsonFileSentences& sentences, const JsonFileFailure& failure, const QString& path);
// The device tool's own.
FailureText vexelFileFailure(const JsonFileFailure& failure, const QString& path);

} // namespace vemo::kairon::pilot_deck
