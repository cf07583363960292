// A flat ring on the ground plane: an annulus or an arc of one, from radius
// to radius + width around the object's origin. A UWB point's large
// uncertainty circle. GUI thread only.
#pragma once

#include "scene/objects/flat_mesh_object.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

// Metres and radians; colour ARGB. Zero segments draw nothing.
struct RingMeshOptions {
    bool transparentPass = true;
    float radius = 1.0f;
    float width = 0.2f;
    uint32_t colour = 0xFF0000FF;
    uint16_t segments = 32;
    float startAngle = 0;
    float endAngle = 6.2831855f;
};

class RingMeshObject : public FlatMeshObject {
public:
    RingMeshObject(Object3DManager* manager, const RingMeshOptions& options);
    ~RingMeshObject() override;
    static boost::shared_ptr<RingMeshObject> create(Object3DManager* manager, const RingMeshOptions& options);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
