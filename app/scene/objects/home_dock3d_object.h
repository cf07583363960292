// One charging dock as a flat-coloured T on the ground: an upright plate
// across the dock position, as wide as the dock, and a low bar from its
// middle along the dock's heading. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include "core/home_desc.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class HomeDock3DObject : public Object3DBase {
public:
    // Uses the dock's x, y, yaw and length; ARGB colour, alpha kept.
    HomeDock3DObject(Object3DManager* manager, const core::HomeDesc& dock, uint32_t argb);
    ~HomeDock3DObject() override;
    static boost::shared_ptr<HomeDock3DObject> create(Object3DManager* manager, const core::HomeDesc& dock,
                                                      uint32_t argb);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
