#include "config_tool/document/config_json_files.h"

#include "system/util/logger.h"

#include <QCoreApplication>
#include <QDir>

namespace vemo::kairon::pilot_deck {
namespace {

// The tool's own context: the device tool's catalogue may not be loaded.
const char* const context = "vemo::kairon::pilot_deck::ConfigFileFailure";

const char* sentenceOf(JsonFileProblem problem)
{
    switch (problem) {
    case JsonFileProblem::notAFile:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "%1 is not a regular file.");
    case JsonFileProblem::tooLarge:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file %1 is too large.");
    case JsonFileProblem::cutShort:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file %1 is cut short.");
    case JsonFileProblem::notJson:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file %1 is not JSON.");
    case JsonFileProblem::noConfiguration:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure",
                                 "The file %1 holds no robot configuration.");
    default:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file %1 cannot be opened.");
    }
}

} // namespace

FailureText configFileFailure(const JsonFileFailure& failure, const QString& path)
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.ConfigFileFailure");
    const QString shown = QDir::toNativeSeparators(path);
    logger.error("failed to load %s: %s", shown.toStdString().c_str(), failure.raw.toStdString().c_str());
    return FailureText{QCoreApplication::translate(context, sentenceOf(failure.problem)).arg(shown), failure.raw};
}

bool loadJsonFile(FailureText& failure, Json::Value& out, const QString& path)
{
    JsonFileFailure unread;
    Json::Value read;
    if (!readJsonFile(unread, read, path)) {
        failure = configFileFailure(unread, path);
        return false;
    }
    out.swap(read);
    return true;
}

bool saveJsonFile(const QString& path, const Json::Value& document, bool compact, QString* reason)
{
    return writeJsonFile(path, document, compact, reason);
}

} // namespace vemo::kairon::pilot_deck
