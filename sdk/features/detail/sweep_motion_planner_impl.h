// The sweep-motion-planner feature of cleaning robots: the area swept so far,
// and sweeps of the whole map or of chosen regions. Implemented per robot
// client; every operation blocks the calling thread until the robot answered.
#pragma once

#include "core/detail/feature_impl.h"
#include "features/sweep_motion_options.h"

#include <string>

// The action handles live a layer up; only their names are needed here.
namespace vemo::actions {
class SweepMoveAction;
} // namespace vemo::actions

namespace vemo::features::detail {

class SweepMotionPlannerImpl : public core::detail::FeatureImpl {
public:
    ~SweepMotionPlannerImpl() override = default;

    // "vemo.features.sweep_motion_planner", its description and version 0.0.0.
    std::string getId() override;
    std::string getDescription() override;
    core::FeatureVersion getVersion() override;

    virtual float getSweepArea() = 0;
    // An empty handle when the robot started an action that is no sweep.
    virtual actions::SweepMoveAction startSweep() = 0;
    virtual actions::SweepMoveAction startRegionSweep(const SweepMotionOptions& options) = 0;
};

} // namespace vemo::features::detail
