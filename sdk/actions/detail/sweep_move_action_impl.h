// A sweep of a cleaning robot: it pauses and resumes, and reports its sweep
// map, the known area, its sweep time and swept area. Made by the action
// factory; implementations say which thread may call them.
#pragma once

#include "actions/detail/move_action_impl.h"
#include "core/rectangle.h"
#include "features/location_provider/map.h"
#include "features/location_provider/map_type.h"

#include <vector>

namespace vemo::actions::detail {

class SweepMoveActionImpl : public MoveActionImpl {
public:
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual std::vector<features::location_provider::MapType> getAvailableMapTypes() = 0;
    virtual features::location_provider::Map getMap(features::location_provider::MapType type,
                                                    core::RectangleF area) = 0;
    virtual core::RectangleF getKnownArea(features::location_provider::MapType type) = 0;
    virtual int32_t getSweepTimeById() = 0;
    virtual float getSweepAreaById() = 0;
};

} // namespace vemo::actions::detail
