/*
 * Copies a line layer's entries into the robot's line records, behind whatever the caller's list
 * already holds.
 */
#include "controller/data_model/layer_lines.h"

#include "robot_platforms/objects/detail/layer_robot_values.h"

namespace vemo::kairon::pilot_deck {

void appendLayerLines(const robot_platforms::objects::LineMapLayer& layer, std::vector<core::Line>& lines)
{
    for (const auto& [key, entry] : layer.lines()) {
        // Coordinates narrow to float here; names of two entries that yield no id share 0.
        lines.push_back(core::Line{static_cast<float>(entry.start.x), static_cast<float>(entry.start.y),
                                   static_cast<float>(entry.end.x), static_cast<float>(entry.end.y),
                                   robot_platforms::objects::detail::segmentIdOf(entry.name).value_or(0)});
    }
}

} // namespace vemo::kairon::pilot_deck
