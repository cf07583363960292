// The public facade of the sweep motion planner: the swept area, and sweeps of
// the whole map or of chosen regions, handed back as sweep actions. A feature
// handle; copies share the feature. Every call blocks until the robot
// answered; on a handle without a sweep planner it throws
// InvalidArgumentsException.
#pragma once

#include "actions/sweep_move_action.h"
#include "core/feature.h"
#include "features/sweep_motion_options.h"

namespace vemo::features {

class SweepMotionPlanner : public core::Feature {
public:
    SweepMotionPlanner() = default;
    explicit SweepMotionPlanner(boost::shared_ptr<core::detail::FeatureImpl> impl) : Feature(std::move(impl)) {}
    // A new facade over the same feature.
    explicit SweepMotionPlanner(const core::Feature& feature) : Feature(feature.getImpl()) {}

    float getSweepArea() const;
    actions::SweepMoveAction startSweep() const;
    actions::SweepMoveAction startRegionSweep(const SweepMotionOptions& options) const;
};

} // namespace vemo::features
