// A static-mesh scene node like the engine's own, with one addition: a forced
// render pass. The pie, ring and rectangle-area kinds set it to the
// transparent-effect pass (32) so their translucent meshes draw after the
// ordinary transparent nodes. No shadow volume. Render thread (the GUI thread).
#pragma once

#include <irrlicht/IMeshSceneNode.h>
#include <irrlicht/SMaterial.h>
#include <irrlicht/irrArray.h>

namespace irr::scene {

class NrvnMeshSceneNode : public IMeshSceneNode {
public:
    NrvnMeshSceneNode(IMesh* mesh, ISceneNode* parent, ISceneManager* mgr, s32 id,
                      const core::vector3df& position = core::vector3df(0, 0, 0),
                      const core::vector3df& rotation = core::vector3df(0, 0, 0),
                      const core::vector3df& scale = core::vector3df(1, 1, 1));
    ~NrvnMeshSceneNode() override;

    void OnRegisterSceneNode() override;
    void render() override;
    const core::aabbox3d<f32>& getBoundingBox() const override;
    bool removeChild(ISceneNode* child) override;
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_MESH; }
    // The clone registers by its materials (forced pass 0).
    ISceneNode* clone(ISceneNode* newParent = nullptr, ISceneManager* newManager = nullptr) override;
    void setMesh(IMesh* mesh) override;
    IMesh* getMesh() override { return Mesh; }
    // Creates nothing.
    IShadowVolumeSceneNode* addShadowVolumeSceneNode(const IMesh* shadowMesh = nullptr, s32 id = -1,
                                                     bool zfailmethod = true, f32 infinity = 1000.0f) override;
    void setReadOnlyMaterials(bool readonly) override { ReadOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return ReadOnlyMaterials; }
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    // 0, 8 (solid) or 16 (transparent): register by material; any other
    // engine pass value: register in that pass only.
    s32 forcedRenderPass = 0;

private:
    void copyMaterials();
    bool isTransparent(const video::SMaterial& material) const;
    void drawDebugData();

    IMesh* Mesh = nullptr;
    core::array<video::SMaterial> Materials;
    core::aabbox3d<f32> Box{-1, -1, -1, 1, 1, 1};
    video::SMaterial ReadOnlyMaterial;
    s32 PassCount = 0;
    bool ReadOnlyMaterials = false;
};

} // namespace irr::scene
