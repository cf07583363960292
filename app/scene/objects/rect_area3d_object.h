// One rectangle on the ground: a translucent plane in the transparent-effect
// pass with an optional low fence of four bars along its edges. The robot's
// footprint and zones and each area of a rectangle-area map. Local axes: X
// along the first extent, Z along the second. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include <irrlicht/IMeshSceneNode.h>

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

// Metres; colours ARGB. No fence when either border half size is 0.
struct RectAreaStyle {
    float halfSizeX = 0.5f;
    float halfSizeZ = 0.5f;
    uint32_t fillColor = 0x997092BE;
    float borderHalfHeight = 0.05f;
    float borderHalfThickness = 0.05f;
    uint32_t borderColor = 0xFF4958A9;
};

class RectArea3DObject : public Object3DBase {
public:
    // Centred on the object's origin.
    RectArea3DObject(Object3DManager* manager, const RectAreaStyle& style);
    // forward: local X runs from 0 to 2 × halfSizeX instead.
    RectArea3DObject(Object3DManager* manager, const RectAreaStyle& style, bool forward);
    ~RectArea3DObject() override;
    static boost::shared_ptr<RectArea3DObject> create(Object3DManager* manager, const RectAreaStyle& style,
                                                      bool forward = false);

    // Keeps the nodes and the plane's mesh: maps reshape their rectangles on every change.
    void setHalfSizes(float halfSizeX, float halfSizeZ);

private:
    void layOut();

    RectAreaStyle style_;
    const bool forward_;
    // Owned by the object's node.
    irr::scene::IMeshSceneNode* plane_ = nullptr;
    std::array<irr::scene::IMeshSceneNode*, 4> bars_{};
    // The plane's vertices at half sizes 1, in the mesh's order.
    std::array<irr::core::vector3df, 4> unitCorners_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
