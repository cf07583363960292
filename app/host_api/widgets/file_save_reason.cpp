#include "host_api/widgets/file_save_reason.h"

#include "host_api/widgets/prompt_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/statvfs.h>

#include <initializer_list>

namespace vemo::kairon::pilot_deck {
namespace {

bool saysAnyOf(const QString& reason, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        if (reason.contains(QLatin1String(text), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool diskFull(const QString& folder)
{
    struct statvfs space {};
    return ::statvfs(QFile::encodeName(folder).constData(), &space) == 0 && space.f_bavail == 0;
}

// The part of the path to a missing folder that stands as a file ("a/f" of
// "a/f/b" when f is a file); empty when every part that exists is a folder.
// The system words this as a missing folder or "Not a directory".
QString fileInThePath(const QString& folder)
{
    QFileInfo part(folder);
    while (!part.exists()) {
        const QString parent = part.absolutePath();
        if (parent == part.absoluteFilePath())
            return {};
        part.setFile(parent);
    }
    return part.isDir() ? QString() : part.absoluteFilePath();
}

} // namespace

QString fileSaveReasonSentence(const QString& path, const QString& reason)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir()) {
        const QString inTheWay = fileInThePath(folder);
        if (!inTheWay.isEmpty())
            return QCoreApplication::translate("FileFailure", "In the path, %1 is a file, not a folder.")
                .arg(QDir::toNativeSeparators(inTheWay));
        return QCoreApplication::translate("FileFailure", "The folder %1 does not exist.").arg(shown);
    }
    // The system's words first: the file system may refuse what access rights allow.
    if (saysAnyOf(reason, {"Permission denied", "Operation not permitted", "Read-only file system"}) ||
        !QFileInfo(folder).isWritable() || (file.exists() && !file.isWritable()))
        return QCoreApplication::translate("FileFailure", "Writing into the folder %1 is not allowed.").arg(shown);
    // A file-size limit refuses the write as a full disk would.
    if (saysAnyOf(reason, {"No space left on device", "Disk quota exceeded", "File too large"}) || diskFull(folder))
        return QCoreApplication::translate("FileFailure", "The disk holding %1 is full.").arg(shown);
    return {};
}

void showFileSaveFailure(QWidget* parent, const QString& title, const QString& text, const QString& path,
                         const QString& reason)
{
    QString shown = fileFailureText(text, path);
    const QString sentence = fileSaveReasonSentence(path, reason);
    if (!sentence.isEmpty())
        shown += QLatin1Char('\n') + sentence;
    showCriticalMessage(parent, title, shown, fileFailureDetails(path, reason));
}

} // namespace vemo::kairon::pilot_deck
