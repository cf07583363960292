// The six members' rows as the plug-in classes carry them, for tests that walk
// the family. Test thread only.
#pragma once

#include "areas/coverage_area/coverage_area_plugin.h"
#include "areas/dangerous_area/dangerous_area_plugin.h"
#include "areas/elevator_area/elevator_area_plugin.h"
#include "areas/forbidden_area/forbidden_area_plugin.h"
#include "areas/maintenance_area/maintenance_area_plugin.h"
#include "areas/schedule_area/schedule_area_plugin.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace pilotdeck::test {

inline const std::vector<std::reference_wrapper<const vemo::kairon::pilot_deck::AreaKindValues>>& areaMembers()
{
    using namespace vemo::kairon::pilot_deck;
    static const std::vector<std::reference_wrapper<const AreaKindValues>> members = {
        ScheduleAreaPlugin::values(),  ElevatorAreaPlugin::values(), ForbiddenAreaPlugin::values(),
        DangerousAreaPlugin::values(), CoverageAreaPlugin::values(), MaintenanceAreaPlugin::values(),
    };
    return members;
}

// An area of the usage from start to end, with its id.
inline vemo::features::artifact_provider::RectangleArea area(uint32_t id,
                                                              vemo::features::artifact_provider::ArtifactUsage usage,
                                                              float sx, float sy, float ex, float ey, float halfWidth)
{
    vemo::features::artifact_provider::RectangleArea made({sx, sy}, {ex, ey}, halfWidth, usage);
    made.id = id;
    return made;
}

} // namespace pilotdeck::test
