/*
 * Deletes, moves and measures folder trees by depth-first recursion. Removing and moving share one
 * listing and one test for what counts as a folder, so they agree on which entries to descend
 * into. Measuring uses its own iterator with wider filters.
 */
#include "plugin_host/plugin_folder_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace vemo::kairon::pilot_deck {
namespace {

QFileInfoList entriesOf(const QString& path)
{
    return QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool isFolder(const QFileInfo& entry)
{
    // isDir() follows links, so a link to a folder needs the second test; without it the recursion
    // would work on the folder's target.
    return entry.isDir() && !entry.isSymLink();
}

bool moveFile(const QFileInfo& entry, const QString& target)
{
    // A link is moved as itself: copying would duplicate what it points to.
    if (entry.isSymLink()) {
        return QFile::rename(entry.absoluteFilePath(), target);
    }
    return QFile::copy(entry.absoluteFilePath(), target) && QFile::remove(entry.absoluteFilePath());
}

} // namespace

bool removeDirectoryRecursively(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    QDir folder(path);
    if (!folder.exists()) {
        return true;
    }
    for (const QFileInfo& entry : entriesOf(path)) {
        if (!isFolder(entry)) {
            // The result is not checked here: a file left behind makes the rmdir below fail, since
            // that removes empty folders only.
            QFile::remove(entry.absoluteFilePath());
        } else if (!removeDirectoryRecursively(entry.absoluteFilePath())) {
            return false;
        }
    }
    return !folder.exists() || QDir().rmdir(path);
}

bool moveDirectoryContents(const QString& source, const QString& target, bool ignoreErrors)
{
    // mkdir makes a single level, hence the rule that the parent must exist.
    if (!QDir(target).exists() && !QDir().mkdir(target)) {
        return false;
    }
    for (const QFileInfo& entry : entriesOf(source)) {
        const QString destination = target + '/' + entry.fileName();
        if (isFolder(entry)) {
            if (!moveDirectoryContents(entry.absoluteFilePath(), destination, ignoreErrors) ||
                !QDir().rmdir(entry.absoluteFilePath())) {
                return false;
            }
            continue;
        }
        // exists() is false for a link whose target is gone, so isSymLink() is asked too. The old
        // entry must go first because neither copy nor rename overwrites.
        const QFileInfo existing(destination);
        if ((existing.exists() || existing.isSymLink()) && !QFile::remove(destination)) {
            return false;
        }
        if (!moveFile(entry, destination) && !ignoreErrors) {
            return false;
        }
    }
    return true;
}

qint64 folderBytes(const QString& path)
{
    qint64 bytes = 0;
    // Hidden also lets the iterator enter hidden sub-folders, not just count hidden files.
    QDirIterator files(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

} // namespace vemo::kairon::pilot_deck
