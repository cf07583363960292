// One metadata file read into its record, and the files of a metadata folder.
// GUI thread.
#pragma once

#include "vexel_cfg_tool/helpers/json_file.h"

#include "system/config/config_parsers.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace vemo::kairon::pilot_deck::detail {

// The regular files whose suffix is exactly "json", by name ignoring case; a
// missing folder has none.
QStringList metadataFiles(const QString& folder);

// False when the file cannot be read (error: the reader's text) or its record
// is refused (error left empty; the reasons are in the log).
template <typename Record>
bool readMetadataFile(const QString& path, Record& out, QString& error)
{
    error.clear();
    Json::Value root;
    if (!readJsonFile(error, root, path))
        return false;
    try {
        return system::config::ConfigNodeParser{}(root, out);
    } catch (const std::exception& e) {
        // A name or number of the wrong JSON kind.
        return system::config::reportParseError(root, "Failed to parse metadata: %s", e.what());
    }
}

} // namespace vemo::kairon::pilot_deck::detail
