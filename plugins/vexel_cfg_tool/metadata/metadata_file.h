// One metadata file read into its record, and the files of a metadata folder.
// GUI thread.
#pragma once

#include "vexel_cfg_tool/helpers/json_file.h"
#include "vexel_cfg_tool/tool/json_file_failure.h"

#include "host_api/widgets/prompt_runner.h"

#include "system/config/config_parsers.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace vemo::kairon::pilot_deck::detail {

// The regular files whose suffix is exactly "json", by name ignoring case; a
// missing folder has none.
QStringList metadataFiles(const QString& folder);

// False when the file cannot be read or its record is refused (the record's
// reasons are in the log); failure then holds the reader's text, translated (a
// sentence in place of the JSON reader's), and the file and the English text
// as details.
template <typename Record>
bool readMetadataFile(const QString& path, Record& out, FailureText& failure)
{
    failure = FailureText();
    QString error;
    JsonFileProblem problem = JsonFileProblem::none;
    Json::Value root;
    if (readJsonFile(error, root, path, &problem)) {
        problem = JsonFileProblem::noConfiguration;
        error = QStringLiteral("refused by the metadata reader");
        try {
            if (system::config::ConfigNodeParser{}(root, out))
                return true;
        } catch (const std::exception& e) {
            // A name or number of the wrong JSON kind.
            system::config::reportParseError(root, "Failed to parse metadata: %s", e.what());
            error = QString::fromUtf8(e.what());
        }
    }
    failure = FailureText{vexelFileSentence(error, problem), fileFailureDetails(path, error.trimmed())};
    return false;
}

} // namespace vemo::kairon::pilot_deck::detail
