#include "vexel_cfg_tool/tool/json_file_failure.h"

#include "system/util/logger.h"

#include <QCoreApplication>
#include <QDir>

namespace vemo::kairon::pilot_deck {
namespace {

const JsonFileSentences vexelSentences = {
    "vemo::kairon::pilot_deck::VexelCfgFileFailure",
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 cannot be opened."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "%1 is not a regular file."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 is too large."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 is cut short."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 is not JSON."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 holds no configuration."),
};

const char* sentenceOf(const JsonFileSentences& sentences, JsonFileProblem problem)
{
    switch (problem) {
    case JsonFileProblem::notAFile:
        return sentences.notAFile;
    case JsonFileProblem::tooLarge:
        return sentences.tooLarge;
    case JsonFileProblem::cutShort:
        return sentences.cutShort;
    case JsonFileProblem::notJson:
        return sentences.notJson;
    case JsonFileProblem::noConfiguration:
        return sentences.noConfiguration;
    default:
        return sentences.cannotOpen;
    }
}

} // namespace

FailureText jsonFileFailure(const JsonFileSentences& sentences, const JsonFileFailure& failure, const QString& path)
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.JsonFileFailure");
    const QString shown = QDir::toNativeSeparators(path);
    logger.error("failed to load %s: %s", shown.toStdString().c_str(), failure.raw.toStdString().c_str());
    return FailureText{QCoreApplication::translate(sentences.context, sentenceOf(sentences, failure.problem)).arg(shown),
                       failure.raw};
}

FailureText vexelFileFailure(const JsonFileFailure& failure, const QString& path)
{
    return jsonFileFailure(vexelSentences, failure, path);
}

} // namespace vemo::kairon::pilot_deck
