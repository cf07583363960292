// A flat pie on the ground plane: a full disc or a sector, a fan of triangles
// around the object's origin in one colour. The robot glyph's disc and the
// circle marker and UWB discs. GUI thread only.
#pragma once

#include "scene/objects/flat_mesh_object.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

// Angles in radians from the robot's +x towards +y; colour ARGB.
struct PieMeshOptions {
    // A translucent pie draws in the transparent-effect pass.
    bool transparentPass = true;
    float radius = 1.0f;
    uint32_t colour = 0xFF0000FF;
    uint16_t segments = 32;
    float startAngle = 0;
    float endAngle = 6.2831855f;
};

class PieMeshObject : public FlatMeshObject {
public:
    PieMeshObject(Object3DManager* manager, const PieMeshOptions& options);
    ~PieMeshObject() override;
    static boost::shared_ptr<PieMeshObject> create(Object3DManager* manager, const PieMeshOptions& options);

    // Every vertex, the centre included; the material stays as built, so a pie
    // made opaque stays solid.
    void setColor(uint32_t argb);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
