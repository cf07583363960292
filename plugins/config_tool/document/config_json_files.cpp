#include "config_tool/document/config_json_files.h"

#include "vexel_cfg_tool/helpers/json_file.h"

namespace vemo::kairon::pilot_deck {

bool loadJsonFile(QString& error, Json::Value& out, const QString& path)
{
    Json::Value read;
    if (!readJsonFile(error, read, path))
        return false;
    out.swap(read);
    return true;
}

bool saveJsonFile(const QString& path, const Json::Value& document, bool compact, QString* reason)
{
    return writeJsonFile(path, document, compact, reason);
}

} // namespace vemo::kairon::pilot_deck
