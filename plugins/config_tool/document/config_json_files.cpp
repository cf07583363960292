/*
 * Gives the configuration tool its own wording for file failures and otherwise passes loading and
 * saving on to the shared JSON file helpers. The sentences are marked for translation, not
 * translated, in the table; its first entry repeats the context they are marked under, and the two
 * have to stay the same.
 */
#include "config_tool/document/config_json_files.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {
namespace {

// The tool's own catalogue: the device tool's may not be loaded.
const JsonFileSentences configSentences = {
    "vemo::kairon::pilot_deck::ConfigFileFailure",
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "failed to open file"),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "file content is empty"),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "failed to read file"),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "unknown exception"),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file is not valid JSON."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file could not be read."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file holds no robot configuration."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "There is no such file."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "This user may not read it."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "It is a folder or a device, not a file."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "It is larger than a configuration file can be."),
};

} // namespace

// The same table is used twice: first to choose the sentence for this error and kind, then to
// build the whole failure text around it.
FailureText configFileFailure(const QString& error, JsonFileProblem problem, const QString& path)
{
    return jsonFileFailure(configSentences, jsonFileSentence(configSentences, error, problem), error, problem, path);
}

// problem may be null, its default, and is handed on as it is.
bool loadJsonFile(QString& error, Json::Value& out, const QString& path, JsonFileProblem* problem)
{
    return readJsonFile(error, out, path, problem);
}

// Reports failure through the return value; reason may be null for a caller that does not need the
// cause.
bool saveJsonFile(const QString& path, const Json::Value& document, bool compact, QString* reason)
{
    return writeJsonFile(path, document, compact, reason);
}

} // namespace vemo::kairon::pilot_deck
