/*
 * Lists a folder's metadata files in a stable order, which becomes the order of reading.
 */
#include "vexel_cfg_tool/metadata/metadata_file.h"

#include <QDir>
#include <QFileInfo>

namespace vemo::kairon::pilot_deck::detail {

QStringList metadataFiles(const QString& folder)
{
    QStringList files;
    const auto entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        // suffix() is the part after the last dot, so "a.b.json" is taken and "a.JSON" is not.
        if (entry.suffix() == QLatin1String("json"))
            files << entry.filePath();
    }
    return files;
}

} // namespace vemo::kairon::pilot_deck::detail
