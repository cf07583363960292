// A flat ring on the ground plane: an annulus or an arc of one, from radius
// to radius + width around the object's origin. A UWB point's large
// uncertainty circle. GUI thread only.
#pragma once

#include "scene/objects/nrvn_mesh_scene_node.h"
#include "scene/objects/object3d_base.h"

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

class RingMeshObject : public Object3DBase {
public:
    RingMeshObject(Object3DManager* manager, const RingMeshOptions& options);
    ~RingMeshObject() override;
    static boost::shared_ptr<RingMeshObject> create(Object3DManager* manager, const RingMeshOptions& options);

    irr::scene::NrvnMeshSceneNode* meshNode() const { return meshNode_; }

private:
    irr::scene::NrvnMeshSceneNode* meshNode_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
