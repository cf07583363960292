#include "scene/objects/nrvn_mesh_scene_node.h"

#include "support/app/engine_window.h"

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <vector>

namespace irr::scene {
namespace {

using pilotdeck::test::EngineWindow;

// Notes the pass of every render call.
class ProbeNode : public NrvnMeshSceneNode {
public:
    using NrvnMeshSceneNode::NrvnMeshSceneNode;
    void render() override
    {
        passes.push_back(SceneManager->getSceneNodeRenderPass());
        NrvnMeshSceneNode::render();
    }
    std::vector<int> passes;
};

// A buffer of the given number of triangles in front of the default camera.
SMeshBuffer* triangles(int count, video::E_MATERIAL_TYPE type)
{
    auto* buffer = new SMeshBuffer;
    for (int t = 0; t < count; ++t) {
        for (const float x : {0.f, 1.f, 0.f}) {
            buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
            buffer->Vertices.push_back(video::S3DVertex(x + t, x == 0 && buffer->Vertices.size() % 3 == 2 ? 1.f : 0.f,
                                                        5, 0, 0, -1, video::SColor(0x80FF0000), 0, 0));
        }
    }
    buffer->Material.MaterialType = type;
    buffer->recalculateBoundingBox();
    return buffer;
}

struct PassCase {
    const char* label;
    s32 forced;
    int solidTriangles;
    int translucentTriangles;
    std::vector<int> passes;
    u32 drawn;
};

TEST(NrvnMeshSceneNode, a_forced_pass_registers_once_and_draws_only_translucent_buffers_there)
{
    const PassCase cases[] = {
        {"forced effect pass, solid mesh", ESNRP_TRANSPARENT_EFFECT, 1, 0, {ESNRP_TRANSPARENT_EFFECT}, 0},
        {"forced effect pass, translucent mesh", ESNRP_TRANSPARENT_EFFECT, 0, 2, {ESNRP_TRANSPARENT_EFFECT}, 2},
        {"forced effect pass, mixed mesh", ESNRP_TRANSPARENT_EFFECT, 1, 2, {ESNRP_TRANSPARENT_EFFECT}, 2},
        {"by material, mixed mesh", 0, 1, 2, {ESNRP_SOLID, ESNRP_TRANSPARENT}, 3},
        {"transparent value registers by material", ESNRP_TRANSPARENT, 1, 0, {ESNRP_SOLID}, 1},
    };
    EngineWindow window(320, 240);
    ASSERT_NE(window.device(), nullptr) << "no X11 device on Xvfb";
    ISceneManager* scene = window.device()->getSceneManager();
    video::IVideoDriver* driver = window.device()->getVideoDriver();
    scene->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 5));
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto* mesh = new SMesh;
        for (SMeshBuffer* buffer : {c.solidTriangles ? triangles(c.solidTriangles, video::EMT_SOLID) : nullptr,
                                    c.translucentTriangles
                                        ? triangles(c.translucentTriangles, video::EMT_TRANSPARENT_VERTEX_ALPHA)
                                        : nullptr}) {
            if (!buffer)
                continue;
            mesh->addMeshBuffer(buffer);
            buffer->drop();
        }
        mesh->recalculateBoundingBox();
        auto* node = new ProbeNode(mesh, scene->getRootSceneNode(), scene, -1);
        mesh->drop();
        node->forcedRenderPass = c.forced;
        driver->beginScene(true, true, video::SColor(0xFF000000));
        scene->drawAll();
        driver->endScene();
        EXPECT_EQ(node->passes, c.passes);
        EXPECT_EQ(driver->getPrimitiveCountDrawn(0), c.drawn);
        node->remove();
        node->drop();
    }
}

} // namespace
} // namespace irr::scene
