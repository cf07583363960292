// A circle marker: a disc of the marker's size at its pose with its
// "id(value)" label. Made by the marker map. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "core/pose.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class CircleMarker3DObject : public Object3DContainer {
public:
    // Colour ARGB; size the disc's radius in metres.
    CircleMarker3DObject(Object3DManager* manager, uint32_t argb, float size, const core::Pose& pose, uint32_t id,
                         int64_t value);
    ~CircleMarker3DObject() override;
    static boost::shared_ptr<CircleMarker3DObject> create(Object3DManager* manager, uint32_t argb, float size,
                                                          const core::Pose& pose, uint32_t id, int64_t value);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
