/*
 * Tests ids by their characters alone and paths by where the file system says they lead, so each
 * check stands on its own.
 */
#include "plugin_host/plugin_paths.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace vemo::kairon::pilot_deck {
namespace {

QString resolved(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        return info.canonicalFilePath();
    }
    // Only the last component may be missing: without its folder, canonicalFilePath is empty and
    // so is the result.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? QString() : parent + '/' + info.fileName();
}

} // namespace

bool isValidPluginId(const std::string& id)
{
    // \z, not $: $ would also accept a trailing newline.
    static const QRegularExpression pattern("\\A[A-Za-z0-9][A-Za-z0-9._-]{0,127}\\z");
    const QString text = QString::fromStdString(id);
    return pattern.match(text).hasMatch() && !text.contains("..");
}

bool isPathInside(const QString& path, const QString& root)
{
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    const QString target = resolved(path);
    // The added slash keeps "plugins-old" from passing as inside "plugins".
    return !rootPath.isEmpty() && !target.isEmpty() && target.startsWith(rootPath + '/');
}

} // namespace vemo::kairon::pilot_deck
