// Why a lidar's last connect or probe failed, or why its link was lost: an
// interface beside ILidar, so that ILidar's slots and those of the lidars
// built on it stay where they are. Any thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"
#include "framegrabber/lidar/lidar_link_failure.h"

namespace vemo::kairon::pilot_deck {

class ILidarLinkReport {
public:
    virtual ~ILidarLinkReport() = default;
    // Set before the status says so; kind none since the last connect that worked.
    virtual LidarLinkFailure linkFailure() = 0;
};

// Kind none for a lidar that does not report.
inline LidarLinkFailure linkFailureOf(ILidar& lidar)
{
    auto* report = dynamic_cast<ILidarLinkReport*>(&lidar);
    return report ? report->linkFailure() : LidarLinkFailure{};
}

} // namespace vemo::kairon::pilot_deck
