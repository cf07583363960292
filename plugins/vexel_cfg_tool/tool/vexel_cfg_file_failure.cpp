/*
 * Picks one sentence for the kind of failure, translates it and puts the native path in it, with
 * the reader's raw text as the details. The same path and raw text are logged first.
 */
#include "vexel_cfg_tool/tool/vexel_cfg_file_failure.h"

#include "system/util/logger.h"

#include <QCoreApplication>
#include <QDir>

namespace vemo::kairon::pilot_deck {
namespace {

// Must stay equal to the context literal in the macros below; otherwise the lookup finds nothing
// and the English text is shown.
const char* const context = "vemo::kairon::pilot_deck::VexelCfgFileFailure";

// The result is an untranslated literal with a %1 for the path. Kinds without a case of their own
// share the last sentence.
const char* sentenceOf(JsonFileProblem problem)
{
    switch (problem) {
    case JsonFileProblem::notAFile:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "%1 is not a regular file.");
    case JsonFileProblem::tooLarge:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 is too large.");
    case JsonFileProblem::cutShort:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 is cut short.");
    case JsonFileProblem::notJson:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 is not JSON.");
    case JsonFileProblem::noConfiguration:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 holds no configuration.");
    default:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file %1 cannot be opened.");
    }
}

} // namespace

FailureText vexelFileFailure(const JsonFileFailure& failure, const QString& path)
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.VexelCfgFileFailure");
    const QString shown = QDir::toNativeSeparators(path);
    logger.error("failed to load %s: %s", shown.toStdString().c_str(), failure.raw.toStdString().c_str());
    // Translated before the path goes in, because the catalogue knows the sentence only with its
    // %1.
    return FailureText{QCoreApplication::translate(context, sentenceOf(failure.problem)).arg(shown), failure.raw};
}

} // namespace vemo::kairon::pilot_deck
