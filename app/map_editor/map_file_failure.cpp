/*
 * Builds FailureText pairs, a translated sentence and an untranslated reason, and hands them to
 * the log or a message box. Sentences that name a file are filled through fileSentence, and a
 * known cause is appended through joinedSentences. For saves, saveObstacle first asks the place
 * and the system's reason; only saveFailure falls back on a general cause. The two consumers read
 * the pair differently: the log prefers the details, while the box leads with the sentence.
 */
#include "map_editor/map_file_failure.h"

#include "host_api/widgets/file_save_reason.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/widgets/system_reason.h"
#include "system/util/file_helpers.h"
#include "system/util/logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace vemo::kairon::pilot_deck {

namespace {

// The sentence must hold %1 and be marked with QT_TRANSLATE_NOOP in this same context, because
// lupdate cannot collect a text that reaches translate as a variable. Only the file name goes in:
// /maps/m.krmap shows as m.krmap.
QString fileSentence(const char* sentence, const QString& path)
{
    return QCoreApplication::translate("MapFileFailure", sentence).arg(QFileInfo(path).fileName());
}

QString readReason(const char* what, int code)
{
    return withSystemReason(QString::fromLatin1(what), code);
}

// Returns the marked but still untranslated text, because fileSentence does the translating. A new
// kind without a case of its own would fall to the image sentence at the end.
const char* notOfKindSentence(MapFileKind kind)
{
    switch (kind) {
    case MapFileKind::composite:
        return QT_TRANSLATE_NOOP("MapFileFailure", "The file %1 is not a composite map file.");
    case MapFileKind::multiFloor:
        return QT_TRANSLATE_NOOP("MapFileFailure", "The file %1 is not a multi-floor map file.");
    case MapFileKind::text:
        return QT_TRANSLATE_NOOP("MapFileFailure", "The file %1 is not a map text file.");
    case MapFileKind::image:
        break;
    }
    return QT_TRANSLATE_NOOP("MapFileFailure", "The file %1 is not an image the map editor can read.");
}

// A sentence and the one that says why, as the language joins them.
QString joinedSentences(const QString& sentence, const QString& why)
{
    if (why.isEmpty()) return sentence;
    // The two-text form of arg fills both places in one pass, so a %2 inside a file name stays as
    // it is; chained calls would put the reason there.
    return QCoreApplication::translate("MapFileFailure", "%1 %2").arg(sentence, why.trimmed());
}

// "Could not save the map file m.nvcm.", then why (translated).
FailureText savedNot(const QString& path, const QString& why, const QString& reason)
{
    return {joinedSentences(fileSentence(QT_TRANSLATE_NOOP("MapFileFailure", "Could not save the map file %1."), path),
                            why),
            reason};
}

// What stopped the file being written at path, said so that an operator can
// act on it; empty when neither the place nor the system's reason tells.
QString saveObstacle(const QString& path, const QString& reason)
{
    // What stands in the place tells first; a file where a folder of the path
    // should be is named by fileSaveReasonSentence, which reads the place first.
    if (QFileInfo(path).isDir())
        return QCoreApplication::translate("MapFileFailure", "The file cannot be created there.");
    return fileSaveReasonSentence(path, reason);
}

// The reader's words for a stream that ended before a part it had begun.
bool endedEarly(const std::string& readerText)
{
    // Searched as substrings, so a code is found whatever words stand around it. A code not listed
    // here makes compositeReadFailure report a wrong kind of file instead of a cut one.
    for (const char* code : {"ReadNvcmFileHeaderFailed", "ReadMetadataEntryCntFailed", "ReadUtf8StringLenFailed",
                             "ReadUtf8StringContentFailed", "ReadMapSectionSizeFailed", "ReadMapBodyFailed"})
        if (readerText.find(code) != std::string::npos) return true;
    return false;
}

} // namespace

FailureText operationFailure(const QString& error, const QString& what, const QString& reason)
{
    QString first = error;
    if (first.endsWith(QLatin1Char('\n'))) first.chop(1);
    return {what.isEmpty() ? first : first + QLatin1Char('\n') + what, reason};
}

system::util::FileRead readMapFileBytes(const QString& path, std::uint64_t limit, std::string& bytes,
                                        FailureText& failure)
{
    using system::util::FileRead;
    // A successful call need not reset errno, so an older error could otherwise pass for this
    // read's reason.
    errno = 0;
    const FileRead outcome = system::util::readFileUpTo(QFile::encodeName(path).toStdString(), limit, bytes);
    // Taken before the calls below, which may change errno while they build the texts.
    const int code = errno;
    const char* raw = system::util::fileReadError(outcome);
    switch (outcome) {
    case FileRead::read:
        break;
    case FileRead::cannotOpen:
        failure = {fileSentence(QT_TRANSLATE_NOOP("MapFileFailure", "The file %1 cannot be opened."), path),
                   readReason(raw, code)};
        break;
    // This outcome and tooLarge are verdicts about the file, not failed system calls, so their
    // reason goes without the error code.
    case FileRead::notAFile:
        failure = {fileSentence(QT_TRANSLATE_NOOP("MapFileFailure", "%1 is not a regular file."), path),
                   QString::fromLatin1(raw)};
        break;
    case FileRead::tooLarge:
        failure = {fileSentence(QT_TRANSLATE_NOOP("MapFileFailure", "The file %1 is too large for a map."), path),
                   QString::fromLatin1(raw)};
        break;
    case FileRead::shortRead:
        failure = cutShort(path, readReason(raw, code));
        break;
    }
    return outcome;
}

FailureText cutShort(const QString& path, const QString& reason)
{
    return {fileSentence(QT_TRANSLATE_NOOP("MapFileFailure", "The file %1 is cut short."), path), reason};
}

FailureText notAMapFile(const QString& path, MapFileKind kind, const QString& refusal, const QString& reason)
{
    return {joinedSentences(fileSentence(notOfKindSentence(kind), path), refusal), reason};
}

FailureText readFailure(const QString& path, const QString& why, const QString& reason)
{
    return {joinedSentences(fileSentence(QT_TRANSLATE_NOOP("MapFileFailure", "Could not read the map file %1."), path),
                            why),
            reason};
}

FailureText imageTooLarge(const QString& path, const QString& reason)
{
    return {
        fileSentence(QT_TRANSLATE_NOOP("MapFileFailure", "The image %1 has more pixels than a map can hold."), path),
        reason};
}

FailureText compositeReadFailure(const QString& path, MapFileKind kind, const std::string& readerText)
{
    const QString reader = QString::fromStdString(readerText);
    const QFileInfo info(path);
    // A folder or device is told apart first; a missing path goes on to the open below, whose
    // error text gives the cause.
    if (info.exists() && !info.isFile())
        return {fileSentence(QT_TRANSLATE_NOOP("MapFileFailure", "%1 is not a regular file."), path), reader};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {fileSentence(QT_TRANSLATE_NOOP("MapFileFailure", "The file %1 cannot be opened."), path),
                reader + QStringLiteral(": ") + file.errorString()};
    if (file.size() == 0)
        return notAMapFile(path, kind, QCoreApplication::translate("MapFileFailure", "The file is empty."), reader);
    // Both signs are needed: the leading bytes show the format, and the reader's text shows that
    // the data ended too soon. A file of just the three bytes NVC does not match and is reported
    // as not a map.
    if (file.read(4) == "NVCM" && endedEarly(readerText)) return cutShort(path, reader);
    return notAMapFile(path, kind, {}, reader);
}

FailureText saveFailure(const QString& path, FileSave outcome, const QString& reason)
{
    QString why = saveObstacle(path, reason);
    // With no obstacle found the outcome decides: notOpened means the file could not be created,
    // and other outcomes are told as a write that did not finish.
    if (why.isEmpty())
        why = outcome == FileSave::notOpened
                  ? QCoreApplication::translate("MapFileFailure", "The file cannot be created there.")
                  : QCoreApplication::translate("MapFileFailure", "The file could not be written to its end.");
    return savedNot(path, why, reason);
}

FailureText compositeSaveFailure(const QString& path, const std::string& writerText, int code)
{
    // The writer's own words are for the details.
    const QString reason = withSystemReason(QString::fromStdString(writerText), code);
    // There is no general fallback here: without an obstacle the sentence stops after the file's
    // name, and the writer's text is found in the details.
    return savedNot(path, saveObstacle(path, reason), reason);
}

void logMapFileFailure(const system::util::Logger& log, const char* action, const QString& path,
                       const FailureText& failure)
{
    const QString why = failure.details.isEmpty() ? failure.sentence : failure.details;
    log.warn("%s %s failed: %s", action, path.toUtf8().constData(), why.toUtf8().constData());
}

void showMapFileFailure(QWidget* parent, const QString& title, const QString& path, const FailureText& failure)
{
    // This box takes the path as an argument of its own, so the sentence need not name the file;
    // the plain box below has only its text for that.
    if (!failure.details.isEmpty()) {
        showFileFailure(parent, title, failure.sentence, path, failure.details);
        return;
    }
    // Nothing for the details: the file is named in the text alone.
    const bool named = failure.sentence.contains(QFileInfo(path).fileName());
    showCriticalMessage(parent, title, named ? failure.sentence : fileFailureText(failure.sentence, path));
}

} // namespace vemo::kairon::pilot_deck
