/*
 * Fills the tool's working data from a device document or a tool file, or resets it for a chosen
 * model. Both loads take the base documents first and parse them into records, then merge the
 * kairon documents, and look up the model last, since it is checked against or taken from the
 * system record. An error returns at once, so members later in that order keep their earlier
 * values.
 */
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"

#include "vexel_cfg_tool/merge/config_merge.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/model/device_config_readers.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"

#include <QObject>

namespace vemo::kairon::pilot_deck {
namespace {

// Members of objects only; a document of another kind has none.
const Json::Value* memberOf(const Json::Value& value, const char* key)
{
    // JsonCpp's find takes only objects and null, hence the check. The pointer leads into value
    // and is good only while value lives unchanged.
    return value.isObject() ? value.find(key, key + std::char_traits<char>::length(key)) : nullptr;
}

// A missing member comes back as null, so a document without "base" simply yields null for
// "system" and "user" as well.
Json::Value copyOfMember(const Json::Value& value, const char* key)
{
    const Json::Value* member = memberOf(value, key);
    return member != nullptr ? *member : Json::Value();
}

// Any exception of the reader counts as a refusal.
template <typename Record>
bool parseBack(const Json::Value& document, boost::optional<Record>& record,
               bool (*reader)(const Json::Value&, Record&))
{
    // The record is set only after the reader accepts the whole document; a half-filled one stays
    // in the local and is dropped.
    record.reset();
    Record parsed{};
    try {
        if (!reader(document, parsed))
            return false;
    } catch (...) {
        return false;
    }
    record = parsed;
    return true;
}

QString systemParseError()
{
    return QObject::tr("failed to parse back base system config data.");
}

QString userParseError()
{
    return QObject::tr("failed to parse back base user config data.");
}

} // namespace

// Only a reference is kept, so the store must outlive this object.
VexelCfgUiHelper::VexelCfgUiHelper(const VexelCfgMetadata& metadata) : metadata_(metadata) {}

VexelCfgUiHelper::VexelCfgUiHelper() : VexelCfgUiHelper(VexelCfgMetadata::instance()) {}

VexelCfgUiHelper::~VexelCfgUiHelper()
{
    clear();
}

QString VexelCfgUiHelper::selectModel(int modelType)
{
    clear();
    if (!findModel(modelType))
        return QObject::tr("the selected model type id is invalid.");
    return QString();
}

QString VexelCfgUiHelper::loadFromDevice(const Json::Value& document)
{
    const Json::Value base = copyOfMember(document, "base");
    baseSystemCfg = copyOfMember(base, "system");
    baseUserCfg = copyOfMember(base, "user");
    baseSystemRecord.reset();
    // empty() holds for null, {} and [], so a device with "system": {} gets no record and no
    // error, and the model lookup below uses 0.
    if (!baseSystemCfg.empty() && !parseBackSystem())
        return systemParseError();
    baseUserRecord.reset();
    if (!baseUserCfg.empty() && !parseBackUser())
        return userParseError();
    // A device document has no common part; one left from an earlier tool file would otherwise be
    // merged in.
    kaironCommonCfg = Json::Value();
    kaironCustomizedCfg = copyOfMember(document, "kairond");
    mergeKairon();
    agentCfg = copyOfMember(document, "agent");
    selectedModel.reset();
    if (!findModel(baseSystemRecord ? baseSystemRecord->mode_type : 0))
        return QObject::tr("the model type id of the device is not found.");
    return QString();
}

QString VexelCfgUiHelper::loadFromToolFile(const QString& path, JsonFileProblem* problem)
{
    // Read into a local first; this object changes only once takeToolFile runs.
    VexelCfgToolFile file;
    const QString unread = loadVexelToolFile(file, path, problem);
    if (!unread.isEmpty())
        return unread;
    const QString refused = takeToolFile(file);
    if (!refused.isEmpty() && problem != nullptr)
        *problem = JsonFileProblem::refused;
    return refused;
}

QString VexelCfgUiHelper::takeToolFile(const VexelCfgToolFile& file)
{
    baseSystemCfg = file.baseSystemCfg;
    baseUserCfg = file.baseUserCfg;
    baseSystemRecord.reset();
    // Only null is skipped here, unlike in loadFromDevice: a {} in a tool file does go to the
    // reader.
    if (!baseSystemCfg.isNull() && !parseBackSystem())
        return systemParseError();
    baseUserRecord.reset();
    if (!baseUserCfg.isNull() && !parseBackUser())
        return userParseError();
    kaironCommonCfg = file.kaironCommonCfg;
    kaironCustomizedCfg = file.kaironCustomizedCfg;
    agentCfg = file.agentCfg;
    mergeKairon();
    selectedModel.reset();
    // Compared before the lookup, so a file that says 5 over a system document with mode_type 7 is
    // refused even if both models exist. Without a system record the file's number decides alone.
    if (baseSystemRecord && file.selectedModelType != baseSystemRecord->mode_type)
        return QObject::tr("the model type IDs is not consistent.");
    if (!findModel(file.selectedModelType))
        return QObject::tr("the selected model type id is invalid.");
    return QString();
}

void VexelCfgUiHelper::clear()
{
    selectedModel.reset();
    kaironMergedCfg = Json::Value();
    kaironCustomizedCfg = Json::Value();
    kaironCommonCfg = Json::Value();
    baseUserRecord.reset();
    baseSystemRecord.reset();
    baseUserCfg = Json::Value();
    baseSystemCfg = Json::Value();
}

bool VexelCfgUiHelper::parseBackSystem()
{
    return parseBack(baseSystemCfg, baseSystemRecord, parseBaseSystemConfig);
}

bool VexelCfgUiHelper::parseBackUser()
{
    return parseBack(baseUserCfg, baseUserRecord, parseBaseUserConfig);
}

// Works on the two members as they stand, so call it after both are set.
void VexelCfgUiHelper::mergeKairon()
{
    try {
        kaironMergedCfg = system::config::mergeConfig(kaironCustomizedCfg, kaironCommonCfg, nullptr);
    } catch (const Json::LogicError&) {
        // An object over a value that takes no members: no effective document.
        kaironMergedCfg = Json::Value();
    }
}

bool VexelCfgUiHelper::findModel(int modelType)
{
    const VexelModelMetadata* model = metadata_.findModel(modelType);
    // A miss leaves selectedModel untouched, which is why callers reset it beforehand.
    if (model != nullptr)
        selectedModel = *model;
    return model != nullptr;
}

} // namespace vemo::kairon::pilot_deck
