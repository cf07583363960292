// A scene node that owns one fixed mesh of its own making and draws it buffer
// by buffer with each buffer's material in the automatic pass. The arrow,
// flag and flat arrow nodes build their meshes on it. Render thread (the GUI
// thread).
#pragma once

#include <irrlicht/IMeshSceneNode.h>
#include <irrlicht/SColor.h>

namespace vemo::robot_platforms::kairon::gui::obj {

class OwnedMeshSceneNode : public irr::scene::IMeshSceneNode {
public:
    ~OwnedMeshSceneNode() override;

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3df& getBoundingBox() const override;
    irr::video::SMaterial& getMaterial(irr::u32 i) override;
    irr::u32 getMaterialCount() const override;
    // Same id, position and engine members, buffer 0's material.
    irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = nullptr,
                                  irr::scene::ISceneManager* newManager = nullptr) override;
    // The mesh cannot be replaced.
    void setMesh(irr::scene::IMesh*) override {}
    irr::scene::IMesh* getMesh() override { return mesh_; }
    irr::scene::IShadowVolumeSceneNode* addShadowVolumeSceneNode(const irr::scene::IMesh* = nullptr, irr::s32 = -1,
                                                                 bool = true, irr::f32 = 1000.0f) override
    {
        return nullptr;
    }
    void setReadOnlyMaterials(bool) override {}
    bool isReadOnlyMaterials() const override { return false; }

protected:
    // Takes over the mesh's creation reference.
    OwnedMeshSceneNode(irr::scene::IMesh* mesh, irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                       irr::s32 id, const irr::core::vector3df& position, const irr::core::vector3df& rotation,
                       const irr::core::vector3df& scale);
    // A fresh node of the same kind at the given position.
    virtual OwnedMeshSceneNode* makeSibling(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                            const irr::core::vector3df& position) const = 0;
    // Every buffer of standard vertices with at least one vertex.
    void setAllVertexColors(irr::video::SColor colour);

private:
    irr::scene::IMesh* mesh_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
