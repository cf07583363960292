// The tool file (".vexel_cfg_dat"): one device configuration kept outside the
// device, as the five documents it is made of and the device model type it was
// made for. Written in JsonCpp's styled form (members sorted by key). GUI thread.
#pragma once

#include "vexel_cfg_tool/helpers/json_file.h"

#include <QString>

#include <json/json.h>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct VexelCfgToolFile {
    Json::Value baseSystemCfg;        // "base_sys_cfg": "base"."system" of the device
    Json::Value baseUserCfg;          // "base_user_cfg": "base"."user"
    Json::Value kaironCommonCfg;      // "kairon_common_cfg"
    Json::Value kaironCustomizedCfg;  // "kairon_customized_cfg": uploaded as "kairond"
    Json::Value agentCfg;             // "agent_customized_cfg": uploaded as "agent"
    int32_t selectedModelType = -1;   // "selected_vexel_model_type"; -1: none

    void clear();
    Json::Value toJson() const;
    // False, logged through the configuration reader, at the first member refused;
    // the members before it are taken. A null root gives an empty record.
    bool fromJson(const Json::Value& root);
    // Cleared first; empty on success.
    QString fromJsonValue(const Json::Value& root);
};

// "vexel_cfg_dat"
extern const char* const vexelToolFileExtension;
// The one filter text of every file dialog that opens or saves a tool file.
const QString& vexelToolFileFilter();

// Empty on success; else readJsonFile's English text, or the translated
// refusal of the record (problem, when given, then refused).
QString loadVexelToolFile(VexelCfgToolFile& file, const QString& path, JsonFileProblem* problem = nullptr);
// Replaces the file as a whole; a failed save leaves the previous one and puts
// the system's reason in reason, when given.
QString saveVexelToolFile(const VexelCfgToolFile& file, const QString& path, QString* reason = nullptr);

} // namespace vemo::kairon::pilot_deck
