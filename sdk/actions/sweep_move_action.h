// The handle of a sweep: made from any action handle, it holds that action
// only when it is a sweep, and none otherwise. Copies share the action. On a
// handle without a sweep each operation throws InvalidArgumentsException;
// those that ask the robot block while they wait.
#pragma once

#include "actions/move_action.h"
#include "core/rectangle.h"
#include "features/location_provider/map.h"
#include "features/location_provider/map_type.h"

#include <string>
#include <vector>

namespace vemo::actions {

class SweepMoveAction : public MoveAction {
public:
    SweepMoveAction() = default;
    explicit SweepMoveAction(boost::shared_ptr<core::detail::ActionImpl> impl) : MoveAction(std::move(impl)) {}

    static SweepMoveAction fromAction(const core::Action& action);

    std::string getStage() const;
    void pause() const;
    void resume() const;
    std::vector<features::location_provider::MapType> getAvailableMapTypes() const;
    features::location_provider::Map getMap(features::location_provider::MapType type, core::RectangleF area) const;
    core::RectangleF getKnownArea(features::location_provider::MapType type) const;
    int32_t getSweepTimeById() const;
    float getSweepAreaById() const;
};

} // namespace vemo::actions
