/*
 * Keeps line ids distinct within their list. sync raises the counter to the largest id in the map
 * and renumberRepeatedLineIds draws from it, so sync must run first.
 */
#include "map_editor/map_editor_id_counter.h"

#include "controller/data_model/robot_map_data.h"

#include <algorithm>
#include <set>

namespace vemo::kairon::pilot_deck {

void MapEditorIdCounter::sync(const RobotMapData& data)
{
    const auto raise = [this](uint32_t id) { value_ = std::max(value_, id); };
    for (const auto& line : data.virtualWalls) raise(static_cast<uint32_t>(line.id));
    for (const auto& line : data.virtualTracks) raise(static_cast<uint32_t>(line.id));
    const auto& areas = data.rectangleAreaMap;
    if (areas.isNull()) return;
    for (size_t i = 0; i < areas.getAreaCount(); ++i) raise(areas.areaAt(i).id);
}

void MapEditorIdCounter::renumberRepeatedLineIds(RobotMapData& data)
{
    for (auto* lines : {&data.virtualWalls, &data.virtualTracks}) {
        // Starts empty for each list. With the counter at 5, ids 5, 5, 0 become 5, 6, 7.
        std::set<int32_t> seen;
        for (auto& line : *lines)
            if (line.id == 0 || !seen.insert(line.id).second) line.id = static_cast<int32_t>(next());
    }
}

} // namespace vemo::kairon::pilot_deck
