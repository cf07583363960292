// One metadata file read into its record, and the files of a metadata folder.
// GUI thread.
#pragma once

#include "vexel_cfg_tool/helpers/json_file.h"
#include "vexel_cfg_tool/tool/json_file_failure.h"

#include "system/config/config_parsers.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace vemo::kairon::pilot_deck::detail {

// The regular files whose suffix is exactly "json", by name ignoring case; a
// missing folder has none.
QStringList metadataFiles(const QString& folder);

// False when the file cannot be read or its record is refused (the record's
// reasons are in the log); failure then says which, naming the file.
template <typename Record>
bool readMetadataFile(const QString& path, Record& out, FailureText& failure)
{
    failure = FailureText();
    JsonFileFailure unread;
    Json::Value root;
    if (!readJsonFile(unread, root, path)) {
        failure = vexelFileFailure(unread, path);
        return false;
    }
    bool taken = false;
    QString raw = QStringLiteral("refused by the metadata reader");
    try {
        taken = system::config::ConfigNodeParser{}(root, out);
    } catch (const std::exception& e) {
        // A name or number of the wrong JSON kind.
        taken = system::config::reportParseError(root, "Failed to parse metadata: %s", e.what());
        raw = QString::fromUtf8(e.what());
    }
    if (!taken)
        failure = vexelFileFailure({JsonFileProblem::noConfiguration, raw}, path);
    return taken;
}

} // namespace vemo::kairon::pilot_deck::detail
