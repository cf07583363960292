/*
 * Converts a configuration record to and from a JSON object of six members and carries that object
 * to and from disk. Loading reads the file, clears the record and takes the members in turn;
 * saving builds the object and hands it to the JSON writer. Both directions report failure as a
 * text and success as an empty string.
 */
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"

#include "vexel_cfg_tool/helpers/config_any_node.h"
#include "vexel_cfg_tool/helpers/json_file.h"

#include "system/config/config_parsers.h"

#include <QCoreApplication>
#include <QObject>

#include <exception>

namespace vemo::kairon::pilot_deck {
namespace {

// Writing and reading share these names, so changing one cuts off the member in files already
// saved.
const char* const baseSysKey = "base_sys_cfg";
const char* const baseUserKey = "base_user_cfg";
const char* const kaironCommonKey = "kairon_common_cfg";
const char* const kaironCustomizedKey = "kairon_customized_cfg";
const char* const agentKey = "agent_customized_cfg";
const char* const modelTypeKey = "selected_vexel_model_type";

} // namespace

const char* const vexelToolFileExtension = "vexel_cfg_dat";

// Call this only once the translator is installed, since the first call fixes the text. It ends in
// "(*.vexel_cfg_dat)".
const QString& vexelToolFileFilter()
{
    // Translated once: the language is chosen for a whole run.
    static const QString filter =
        QCoreApplication::translate("QObject", "Norvane Vexel Config Data File (*.%1)").arg(vexelToolFileExtension);
    return filter;
}

void VexelCfgToolFile::clear()
{
    *this = VexelCfgToolFile();
}

Json::Value VexelCfgToolFile::toJson() const
{
    // Each member is written, even an unset document, which appears as null.
    Json::Value root(Json::objectValue);
    root[baseSysKey] = baseSystemCfg;
    root[baseUserKey] = baseUserCfg;
    root[kaironCommonKey] = kaironCommonCfg;
    root[kaironCustomizedKey] = kaironCustomizedCfg;
    root[agentKey] = agentCfg;
    root[modelTypeKey] = selectedModelType;
    return root;
}

bool VexelCfgToolFile::fromJson(const Json::Value& root)
{
    // The && chain stops at the first member refused, and an exception counts as a refusal too.
    try {
        return parseConfigAnyField(baseSysKey, root, baseSystemCfg) &&
               parseConfigAnyField(baseUserKey, root, baseUserCfg) &&
               parseConfigAnyField(kaironCommonKey, root, kaironCommonCfg) &&
               parseConfigAnyField(kaironCustomizedKey, root, kaironCustomizedCfg) &&
               parseConfigAnyField(agentKey, root, agentCfg) &&
               system::config::parseConfigField(modelTypeKey, root, selectedModelType, -1);
    } catch (const std::exception&) {
        return false;
    }
}

QString VexelCfgToolFile::fromJsonValue(const Json::Value& root)
{
    // Keeps values of an earlier load from surviving beside the new ones.
    clear();
    if (fromJson(root))
        return QString();
    return QObject::tr("failed to parse json object of vexel config data.");
}

QString loadVexelToolFile(VexelCfgToolFile& file, const QString& path, JsonFileProblem* problem)
{
    QString error;
    Json::Value root;
    if (!readJsonFile(error, root, path, problem))
        return error;
    error = file.fromJsonValue(root);
    // The reader succeeded here, so the refusal of its content has to be recorded separately.
    if (!error.isEmpty() && problem != nullptr)
        *problem = JsonFileProblem::refused;
    return error;
}

QString saveVexelToolFile(const VexelCfgToolFile& file, const QString& path, QString* reason)
{
    if (writeJsonFile(path, file.toJson(), false, reason))
        return QString();
    return QObject::tr("failed to save to file.");
}

} // namespace vemo::kairon::pilot_deck
