// The milestone pin's dart: fixed proportions (no tail notch), unlit, in one
// colour under a light grey wireframe. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class SharpArrowII3DObject : public Object3DBase {
public:
    SharpArrowII3DObject(Object3DManager* manager, uint32_t argb);
    ~SharpArrowII3DObject() override;
    static boost::shared_ptr<SharpArrowII3DObject> create(Object3DManager* manager, uint32_t argb);

    // The body only; the wireframe keeps its grey.
    void setColor(uint32_t argb);
    uint32_t color() const { return colour_; }

private:
    uint32_t colour_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
