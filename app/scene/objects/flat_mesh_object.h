// The base of the flat, unlit, two-sided meshes of one buffer (pie, ring):
// the material turns translucent with the colour's alpha, and a translucent
// mesh may go to the transparent-effect pass. GUI thread only.
#pragma once

#include "scene/objects/nrvn_mesh_scene_node.h"
#include "scene/objects/object3d_base.h"

#include <irrlicht/CMeshBuffer.h>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class FlatMeshObject : public Object3DBase {
public:
    ~FlatMeshObject() override;

    irr::scene::NrvnMeshSceneNode* meshNode() const { return meshNode_; }

protected:
    // Takes the buffer over (its creation reference); colour ARGB.
    FlatMeshObject(Object3DManager* manager, irr::scene::SMeshBuffer* buffer, uint32_t colour, bool transparentPass);

private:
    irr::scene::NrvnMeshSceneNode* meshNode_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
