// The robot's heading arrow: a lit double-sided dart whose proportions its
// owner chooses. The robot glyph recolours its body through the mesh's first
// buffer. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"
#include "scene/objects/sharp_arrow_mesh.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class SharpArrow3DObject : public Object3DBase {
public:
    SharpArrow3DObject(Object3DManager* manager, const SharpArrowShape& shape);
    ~SharpArrow3DObject() override;
    static boost::shared_ptr<SharpArrow3DObject> create(Object3DManager* manager, const SharpArrowShape& shape);

    uint32_t color() const { return shape_.color; }
    // Stores the colour and recolours the body, not the wireframe; a body of
    // other vertex types keeps its colours.
    void setColor(uint32_t argb);

private:
    SharpArrowShape shape_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
