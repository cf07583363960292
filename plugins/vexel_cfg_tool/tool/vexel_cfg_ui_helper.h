// The working data of one run of the device configuration tool: the device's
// documents, the base documents read back into their records, the effective
// kairon document (customized over common) and the device model they belong
// to. Filled from a device's document, a tool file or a model alone; every
// operation answers an error text, empty on success, and a failed load may
// leave the data partly replaced. GUI thread only.
#pragma once

#include "vexel_cfg_tool/metadata/component_metadata.h"
#include "vexel_cfg_tool/model/device_config_records.h"

#include "vexel_cfg_tool/helpers/json_file.h"

#include <QString>

#include <boost/optional.hpp>
#include <json/json.h>

namespace vemo::kairon::pilot_deck {

class VexelCfgMetadata;
struct VexelCfgToolFile;

class VexelCfgUiHelper {
public:
    // Models are looked up in this store (the process's one by default).
    explicit VexelCfgUiHelper(const VexelCfgMetadata& metadata);
    VexelCfgUiHelper();
    ~VexelCfgUiHelper();

    // Everything but the agent document is emptied first.
    QString selectModel(int modelType);
    // The device's document: "base" ("system", "user"), "kairond", "agent". Empty
    // base documents are not read back; the model is the one of "mode_type", 0 without.
    QString loadFromDevice(const Json::Value& document);
    // Nothing changes when the file cannot be read. The error texts are
    // loadVexelToolFile's and this operation's own; problem, when given, says
    // which kind (refused for a file read but not taken).
    QString loadFromToolFile(const QString& path, JsonFileProblem* problem = nullptr);
    // As the destructor empties it; the agent document stays.
    void clear();

    Json::Value baseSystemCfg;
    Json::Value baseUserCfg;
    boost::optional<BaseSystemConfig> baseSystemRecord;
    boost::optional<BaseUserConfig> baseUserRecord;
    Json::Value kaironCommonCfg;  // known only from a tool file
    Json::Value kaironCustomizedCfg;
    Json::Value kaironMergedCfg;  // customized merged over common after every load
    Json::Value agentCfg;
    boost::optional<VexelModelMetadata> selectedModel;

private:
    // Empty, or why the file's documents are no configuration of a known model.
    QString takeToolFile(const VexelCfgToolFile& file);
    bool parseBackSystem();
    bool parseBackUser();
    void mergeKairon();
    bool findModel(int modelType);

    const VexelCfgMetadata& metadata_;
};

} // namespace vemo::kairon::pilot_deck
