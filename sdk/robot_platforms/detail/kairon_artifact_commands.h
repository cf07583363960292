// The artifact command table: rectangle areas and lines by usage, and the
// map-discrepancy monitor areas. Lines used as virtual walls have a command
// family of their own, so a line row holds both words. Constants, any thread.
#pragma once

#include "features/artifact_provider/artifact_usage.h"
#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::artifact_commands {

namespace ap = features::artifact_provider;

// The wall word serves exactly the usage virtual wall; every other usage, in
// range or not, takes the line word.
template <typename Result>
struct KaironLineCommand {
    KaironCommand<Result> wall;
    KaironCommand<Result> line;

    constexpr const KaironCommand<Result>& forUsage(ap::ArtifactUsage usage) const
    {
        return usage == ap::ArtifactUsage::VirtualWall ? wall : line;
    }
};

inline constexpr KaironCommand<std::vector<ap::RectangleArea>> getRectangleAreas{"getrectangleareas"};
inline constexpr KaironCommand<bool> addRectangleArea{"addrectanglearea"};
inline constexpr KaironCommand<bool> editRectangleArea{"editrectanglearea"};
inline constexpr KaironCommand<bool> addRectangleAreas{"addrectangleareas"};
inline constexpr KaironCommand<bool> removeRectangleAreaByIds{"removerectangleareabyids"};
inline constexpr KaironCommand<bool> clearRectangleAreas{"clearrectangleareas"};
inline constexpr KaironLineCommand<std::vector<core::Line>> getLines{{"getwalls"}, {"getlines"}};
inline constexpr KaironLineCommand<bool> addLine{{"addwall"}, {"addline"}};
inline constexpr KaironLineCommand<bool> addLines{{"addwalls"}, {"addlines"}};
inline constexpr KaironLineCommand<bool> removeLineById{{"clearwallbyid"}, {"removelinebyid"}};
inline constexpr KaironLineCommand<bool> clearLines{{"clearwalls"}, {"clearlines"}};
inline constexpr KaironCommand<bool> moveLine{"moveline"};
inline constexpr KaironCommand<bool> moveLines{"movelines"};
inline constexpr KaironCommand<std::vector<RectangleF>> getMapDiscrepancyMonitorAreas{"getmapdiscrepancymonitorareas"};
inline constexpr KaironCommand<bool> addMapDiscrepancyMonitorArea{"addmapdiscrepancymonitorarea"};
inline constexpr KaironCommand<bool> addMapDiscrepancyMonitorAreas{"addmapdiscrepancymonitorareas"};
inline constexpr KaironCommand<bool> removeMapDiscrepancyMonitorAreas{"removemapdiscrepancymonitorareas"};
inline constexpr KaironCommand<bool> clearMapDiscrepancyMonitorAreas{"clearmapdiscrepancymonitorareas"};

} // namespace vemo::robot_platforms::detail::artifact_commands
