// A configurable device's reply and a tool file, any text: as the device
// document of the tool's working data and as a tool file's root. Refusals are
// fine; exceptions and crashes are not.
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"

#include "json_or_text.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    static const VexelCfgMetadata noModels;
    const Json::Value document = jsonOrText(data, size);
    VexelCfgUiHelper helper(noModels);
    helper.loadFromDevice(document);
    VexelCfgToolFile file;
    file.fromJsonValue(document);
    file.fromJsonValue(file.toJson());
    return 0;
}
