// Any bytes as a POI's id, display name and stored metadata values, through
// the id rule, the map label and the typed reads a POI's keys use
// ("sequence", "tag_ids"). Refusals are fine; exceptions and crashes are not.
#include "core/metadata_json.h"
#include "poi/layer/poi_label.h"
#include "poi/records/poi_id.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    vemo::kairon::pilot_deck::validatePoiId(&error, text);
    vemo::kairon::pilot_deck::poiLabel(text);
    const vemo::core::Metadata metadata{{"sequence", text}, {"tag_ids", text}};
    int32_t sequence = 0;
    vemo::core::tryGetInt(metadata, "sequence", sequence);
    std::vector<int32_t> tagIds;
    vemo::core::getTyped(metadata, "tag_ids", tagIds);
    return 0;
}
