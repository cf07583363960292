// A sweep action: the common action operations go to an inner move action;
// pausing, resuming and the sweep's own queries are requests by action id.
// Made by the action factory; any thread but the client's own.
#pragma once

#include "actions/detail/sweep_move_action_impl.h"
#include "robot_platforms/detail/kairon_wrapped_move_action_impl.h"

namespace vemo::robot_platforms::detail {

class KaironSweepActionImpl : public KaironWrappedMoveActionImpl<actions::detail::SweepMoveActionImpl> {
public:
    using KaironWrappedMoveActionImpl::KaironWrappedMoveActionImpl;

    // Each one request, waited for at most timing().requestTimeout.
    void pause() override;
    void resume() override;
    // The sweep map of the robot (kind 10), whatever type is asked for.
    features::location_provider::Map getMap(features::location_provider::MapType type, core::RectangleF area) override;
    core::RectangleF getKnownArea(features::location_provider::MapType type) override;
    int32_t getSweepTimeById() override;
    float getSweepAreaById() override;

    // Only the bitmap map; asks nobody.
    std::vector<features::location_provider::MapType> getAvailableMapTypes() override;
};

} // namespace vemo::robot_platforms::detail
