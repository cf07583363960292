/*
 * Builds the words of a message box for a JSON file that failed to load: a first line chosen by
 * the kind of failure, then the file, sometimes a sentence on the cause, and the details. The
 * sentences come untranslated from a table the caller passes in and are translated only once
 * chosen, so the same code works with different catalogues. jsonFileSentence chooses the first
 * line, and jsonFileFailure logs the failure and puts the parts together around whatever first
 * line it is given. The functions at the end bind both to this tool's table.
 */
#include "vexel_cfg_tool/tool/json_file_failure.h"

#include "host_api/widgets/prompt_runner.h"
#include "system/util/logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vemo::kairon::pilot_deck {
namespace {

// Filled by position, and each field is a plain C string, so two swapped lines would still compile
// and show the wrong sentence: keep the order of JsonFileSentences. The context is repeated as a
// literal because Qt's extraction tool reads it from the source text.
const JsonFileSentences vexelSentences = {
    "vemo::kairon::pilot_deck::VexelCfgFileFailure",
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "failed to open file"),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "file content is empty"),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "failed to read file"),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "unknown exception"),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file is not valid JSON."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file could not be read."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "The file holds no configuration the tool can use."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "There is no such file."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "This user may not read it."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "It is a folder or a device, not a file."),
    QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgFileFailure", "It is larger than a configuration file can be."),
};

QString sentenceText(const JsonFileSentences& sentences, const char* text)
{
    // Without a matching translation Qt returns the English text itself, so the result is still
    // readable.
    return QCoreApplication::translate(sentences.context, text);
}

// What the kind adds to the first line; empty where it adds nothing.
QString kindSentence(const JsonFileSentences& sentences, JsonFileProblem problem, const QString& path)
{
    // For cannotOpen the disk is asked now, after the read has failed: an existing path is
    // reported as unreadable, a missing one (or a link to nothing) as no such file.
    switch (problem) {
    case JsonFileProblem::cannotOpen:
        return sentenceText(sentences, QFileInfo::exists(path) ? sentences.notReadable : sentences.missing);
    case JsonFileProblem::notAFile:
        return sentenceText(sentences, sentences.notAFile);
    case JsonFileProblem::tooLarge:
        return sentenceText(sentences, sentences.tooLarge);
    case JsonFileProblem::notJson:
        return sentenceText(sentences, sentences.notJson);
    default:
        return {};
    }
}

} // namespace

QString jsonFileSentence(const JsonFileSentences& sentences, const QString& error, JsonFileProblem problem)
{
    switch (problem) {
    case JsonFileProblem::cannotOpen:
    case JsonFileProblem::notAFile:
    case JsonFileProblem::tooLarge:
        return sentenceText(sentences, sentences.failedToOpen);
    case JsonFileProblem::empty:
        return sentenceText(sentences, sentences.contentEmpty);
    case JsonFileProblem::cutShort:
        return sentenceText(sentences, sentences.failedToRead);
    case JsonFileProblem::notJson:
        return sentenceText(sentences, sentences.notJson);
    case JsonFileProblem::raised:
        // The untrimmed text must equal the table's entry exactly. Another exception's text is
        // replaced by the general sentence and reaches the user only through the details.
        return sentenceText(sentences, error == QLatin1String(sentences.unknownException) ? sentences.unknownException
                                                                                          : sentences.notRead);
    case JsonFileProblem::refused:
        // Shown as it came, without a catalogue lookup, so the refusing caller supplies the final
        // wording.
        return error;
    default:
        return sentenceText(sentences, sentences.noConfiguration);
    }
}

FailureText jsonFileFailure(const JsonFileSentences& sentences, const QString& sentence, const QString& error,
                            JsonFileProblem problem, const QString& path)
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.JsonFileFailure");
    const QString raw = error.trimmed();
    logger.error("failed to load %s: %s", QDir::toNativeSeparators(path).toStdString().c_str(),
                 raw.toStdString().c_str());
    QString text = fileFailureText(sentence, path);
    const QString kind = kindSentence(sentences, problem, path);
    // For notJson the first line and the kind can be the same sentence, which is then not
    // repeated. Under a caller's own first line they differ, and "The file is not valid JSON."
    // follows the file.
    if (!kind.isEmpty() && kind != sentence)
        text += QLatin1Char('\n') + kind;
    const QString shown = QDir::toNativeSeparators(path);
    // A refusal's text is the first line already.
    return FailureText{text, problem == JsonFileProblem::refused ? shown : fileFailureDetails(shown, raw)};
}

QString vexelFileSentence(const QString& error, JsonFileProblem problem)
{
    return jsonFileSentence(vexelSentences, error, problem);
}

FailureText vexelFileFailure(const QString& error, JsonFileProblem problem, const QString& path)
{
    return jsonFileFailure(vexelSentences, jsonFileSentence(vexelSentences, error, problem), error, problem, path);
}

FailureText vexelFileFailure(const QString& sentence, const QString& error, JsonFileProblem problem,
                             const QString& path)
{
    return jsonFileFailure(vexelSentences, sentence, error, problem, path);
}

} // namespace vemo::kairon::pilot_deck
