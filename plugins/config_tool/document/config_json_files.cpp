#include "config_tool/document/config_json_files.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {
namespace {

// The tool's own catalogue: the device tool's may not be loaded.
const JsonFileSentences configSentences = {
    "vemo::kairon::pilot_deck::ConfigFileFailure",
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file %1 cannot be opened."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "%1 is not a regular file."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file %1 is too large."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file %1 is cut short."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file %1 is not JSON."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::ConfigFileFailure", "The file %1 holds no robot configuration."),
};

} // namespace

FailureText configFileFailure(const JsonFileFailure& failure, const QString& path)
{
    return jsonFileFailure(configSentences, failure, path);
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
