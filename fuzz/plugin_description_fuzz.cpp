// Outside plugin.json text through the description readers and the host's
// checks of what they read, and the same bytes as a cloud catalogue reply.
// None may throw or crash, whatever the text.
#include "cloud/plugin_catalogue_reply.h"
#include "plugin_host/plugin_description.h"
#include "plugin_host/plugin_paths.h"
#include "plugin_host/plugin_versions.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    for (const auto& entry : vemo::kairon::pilot_deck::parsePluginCatalogue(std::string(text, size))) {
        if (entry->latestRevision) {
            (void)vemo::kairon::pilot_deck::isApiCompatible(*entry->latestRevision);
        }
    }
    const auto description = vemo::kairon::pilot_deck::parsePluginDescription(text, text + size);
    if (!description.record) {
        return 0;
    }
    const auto& record = *description.record;
    (void)vemo::kairon::pilot_deck::isValidPluginId(record.id);
    (void)vemo::kairon::pilot_deck::isApiCompatible(*record.version);
    const std::string& version = record.version->version;
    (void)vemo::kairon::pilot_deck::isNewerVersion(version, "1.0 20240101");
    (void)vemo::kairon::pilot_deck::isNewerVersion("1.0", version);
    return 0;
}
