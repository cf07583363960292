/*
 * Turns the result codes of saving and reading a log file into translated text for a message box.
 * The two code-based functions pick a sentence, translate it in the "LogFile" context and let
 * fileFailureText add the path; success gives an empty string.
 */
#include "tools/log_widgets/log_file_bytes.h"

#include <QCoreApplication>
#include <QDir>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

// The argument is a variable, so translation tools cannot collect the texts from here; callers
// mark each literal with QT_TRANSLATE_NOOP in the same context.
QString translated(const char* text)
{
    return QCoreApplication::translate("LogFile", text);
}

} // namespace

QString folderFailureText(const QString& sentence, const QString& path)
{
    // Both values go in with one arg call, so a "%2" inside the sentence is not replaced by the
    // path.
    return QCoreApplication::translate("LogFile", "%1\nFolder: %2").arg(sentence, QDir::toNativeSeparators(path));
}

QString saveFailureText(FileSave save, const QString& path)
{
    switch (save) {
    case FileSave::saved:
        return {};
    case FileSave::notOpened:
        return fileFailureText(translated(QT_TRANSLATE_NOOP("LogFile", "failed to open file")), path);
    case FileSave::notWritten:
        return fileFailureText(translated(QT_TRANSLATE_NOOP("LogFile", "failed to write file")), path);
    }
    return {};
}

QString readFailureText(system::util::FileRead read, const QString& path)
{
    switch (read) {
    case system::util::FileRead::read:
        return {};
    case system::util::FileRead::cannotOpen:
        return fileFailureText(translated(QT_TRANSLATE_NOOP("LogFile", "failed to open file")), path);
    case system::util::FileRead::notAFile:
        return fileFailureText(translated(QT_TRANSLATE_NOOP("LogFile", "not a regular file")), path);
    case system::util::FileRead::tooLarge:
        return fileFailureText(translated(QT_TRANSLATE_NOOP("LogFile", "file too large")), path);
    // A short read shares the general read failure after the switch.
    case system::util::FileRead::shortRead:
        break;
    }
    return fileFailureText(translated(QT_TRANSLATE_NOOP("LogFile", "failed to read file")), path);
}

} // namespace vemo::kairon::pilot_deck::log_view
