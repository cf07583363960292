// A square marker: a flat square of the marker's side at its pose, a small
// axis triad showing its orientation and its "id(value)" label. Made by the
// marker map. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "core/pose.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class SquareMarker3DObject : public Object3DContainer {
public:
    // Colour ARGB; size the square's side in metres.
    SquareMarker3DObject(Object3DManager* manager, uint32_t argb, float size, const core::Pose& pose, uint32_t id,
                         int64_t value);
    ~SquareMarker3DObject() override;
    static boost::shared_ptr<SquareMarker3DObject> create(Object3DManager* manager, uint32_t argb, float size,
                                                          const core::Pose& pose, uint32_t id, int64_t value);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
