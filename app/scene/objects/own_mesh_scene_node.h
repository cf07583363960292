// The common ground of the engine mesh nodes that build and keep their own
// mesh (bitmap panel, laser fan, path dots): a mesh handed in from outside is
// ignored, no shadow volume, materials never read-only. GUI thread only.
#pragma once

#include <irrlicht/IMesh.h>
#include <irrlicht/IMeshSceneNode.h>
#include <irrlicht/ISceneManager.h>

namespace vemo::robot_platforms::kairon::gui::obj {

class OwnMeshSceneNode : public irr::scene::IMeshSceneNode {
public:
    using IMeshSceneNode::IMeshSceneNode;

    void setMesh(irr::scene::IMesh*) override {}
    irr::scene::IShadowVolumeSceneNode* addShadowVolumeSceneNode(const irr::scene::IMesh*, irr::s32, bool,
                                                                 irr::f32) override
    {
        return nullptr;
    }
    void setReadOnlyMaterials(bool) override {}
    bool isReadOnlyMaterials() const override { return false; }

protected:
    // When visible: this node in the pass, then its children.
    void registerIn(irr::scene::E_SCENE_NODE_RENDER_PASS pass)
    {
        if (IsVisible)
            SceneManager->registerNodeForRendering(this, pass);
        ISceneNode::OnRegisterSceneNode();
    }
    // The material of the mesh's buffer i; the engine's spare one past the buffers.
    irr::video::SMaterial& bufferMaterial(irr::scene::IMesh* mesh, irr::u32 i)
    {
        if (mesh && i < mesh->getMeshBufferCount())
            return mesh->getMeshBuffer(i)->getMaterial();
        return ISceneNode::getMaterial(i);
    }
};

} // namespace vemo::robot_platforms::kairon::gui::obj
