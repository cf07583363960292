// Installed metadata of the device configuration tool, any text, through every
// record reader of the catalogue, device models, configuration groups and
// built-in configurations. Refusals are fine; exceptions and crashes are not.
#include "vexel_cfg_tool/metadata/metadata_file.h"
#include "vexel_cfg_tool/metadata/component_metadata_readers.h"
#include "vexel_cfg_tool/metadata/config_group_metadata_readers.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

template <typename Record>
void read(const Json::Value& root)
{
    Record record;
    try {
        vemo::system::config::ConfigNodeParser{}(root, record);
    } catch (const Json::LogicError&) {
        // The loader turns these into a refused file.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const char* text = reinterpret_cast<const char*>(data);
    if (!reader->parse(text, text + size, &root, &errors))
        return 0;
    read<ComponentsMetadata>(root);
    read<VexelModelMetadata>(root);
    read<ConfigGroupMetadata>(root);
    read<BuiltinConfigMetadata>(root);
    read<ConfigItemMetadata>(root);
    return 0;
}
