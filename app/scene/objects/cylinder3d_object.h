// An upright lit cylinder standing on the object's origin, 8 sides, top
// closed. Available to layers. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include <irrlicht/IMesh.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class Cylinder3DObject : public Object3DBase {
public:
    // Metres; colour ARGB.
    Cylinder3DObject(Object3DManager* manager, float diameter, float height, uint32_t argb);
    ~Cylinder3DObject() override;
    static boost::shared_ptr<Cylinder3DObject> create(Object3DManager* manager, float diameter, float height,
                                                      uint32_t argb);

    // Both rebuild the mesh.
    void setColor(uint32_t argb);
    void setSize(float diameter, float height);
    uint32_t color() const { return colour_; }

private:
    irr::scene::IMesh* buildMesh() const;

    uint32_t colour_;
    float diameter_;
    float height_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
