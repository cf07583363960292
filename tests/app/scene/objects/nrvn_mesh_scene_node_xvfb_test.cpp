/*
 * Draws real frames in an X11 window to check in which render passes a mesh node registers and
 * what it draws there. The first test counts render calls and drawn triangles for solid,
 * translucent and mixed meshes; the second reads a pixel back to see whether a pie in the effect
 * pass ends up over glass that is nearer to the camera. Both go through beginScene, drawAll and
 * endScene, and what they read depends on the place in that sequence.
 */
#include "scene/objects/nrvn_mesh_scene_node.h"

#include "scene/objects/object3d_manager.h"
#include "scene/objects/pie_mesh_object.h"
#include "support/app/engine_window.h"
#include "support/app/gl_back_buffer.h"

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
        // The pass is noted before drawing, one entry per render call, so the list shows both how
        // often and in what order the node was drawn.
        passes.push_back(SceneManager->getSceneNodeRenderPass());
        NrvnMeshSceneNode::render();
    }
    std::vector<int> passes;
};

// A buffer of the given number of triangles in front of the default camera.
SMeshBuffer* triangles(int count, video::E_MATERIAL_TYPE type)
{
    // The buffer starts with one reference that belongs to the caller, who drops it once a mesh
    // holds the buffer.
    auto* buffer = new SMeshBuffer;
    for (int t = 0; t < count; ++t) {
        for (const float x : {0.f, 1.f, 0.f}) {
            // The index is taken before the vertex is added, so it equals that vertex's position.
            // The size is 2 modulo 3 just before each third vertex, which gets y = 1: triangle t
            // has the corners (t, 0), (t + 1, 0) and (t, 1).
            buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
            buffer->Vertices.push_back(video::S3DVertex(x + t, x == 0 && buffer->Vertices.size() % 3 == 2 ? 1.f : 0.f,
                                                        5, 0, 0, -1, video::SColor(0x80FF0000), 0, 0));
        }
    }
    buffer->Material.MaterialType = type;
    // The mesh later merges the boxes of its buffers, so this one has to match the vertices by
    // then.
    buffer->recalculateBoundingBox();
    return buffer;
}

// One mesh and forced value with the expected result: the passes in drawing order and the
// triangles drawn in the whole frame. A triangle count of zero leaves that buffer out of the mesh.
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
    // With one solid and two translucent triangles, the forced effect pass draws 2 because the
    // solid buffer is skipped, while registering by material draws 1 in the solid pass and 2 in
    // the transparent one, 3 in all. A forced value of ESNRP_TRANSPARENT does not force anything:
    // the solid mesh still goes to the solid pass.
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
        // The node holds its own reference to the mesh, so the local one can go.
        mesh->drop();
        node->forcedRenderPass = c.forced;
        driver->beginScene(true, true, video::SColor(0xFF000000));
        scene->drawAll();
        driver->endScene();
        EXPECT_EQ(node->passes, c.passes);
        // The driver settles a frame's primitive count in endScene, so it is read only after that
        // call.
        EXPECT_EQ(driver->getPrimitiveCountDrawn(0), c.drawn);
        // remove() gives up the parent's reference and drop() the one from new. A node left in the
        // scene would add its triangles to the next case's count.
        node->remove();
        node->drop();
    }
}

// The window's engine as the objects' manager, nodes under the scene root.
class WindowObjects : public vemo::robot_platforms::kairon::gui::obj::Object3DManager {
public:
    // The device is only borrowed and must outlive this manager and the objects made with it.
    explicit WindowObjects(IrrlichtDevice* device) : device_(device) {}
    ISceneManager* sceneManager() override { return device_->getSceneManager(); }
    ISceneNode* rootSceneNode() override { return device_->getSceneManager()->getRootSceneNode(); }

private:
    IrrlichtDevice* device_;
};

// Half-red glass 1 m above a half-blue pie, seen from above over black: the
// ordinary transparent pass draws the farther pie first, so the glass tints
// it red; the effect pass draws the pie last, on top.
TEST(NrvnMeshSceneNode, a_translucent_pie_in_the_effect_pass_draws_over_nearer_glass)
{
    using vemo::robot_platforms::kairon::gui::obj::PieMeshObject;
    EngineWindow window(200, 200);
    ASSERT_NE(window.device(), nullptr) << "no X11 device on Xvfb";
    ISceneManager* scene = window.device()->getSceneManager();
    video::IVideoDriver* driver = window.device()->getVideoDriver();
    ICameraSceneNode* camera = scene->addCameraSceneNode(nullptr, core::vector3df(0, 10, 0), core::vector3df(0, 0, 0));
    // The camera looks straight down, parallel to the default up vector, so another up direction
    // is needed for a valid view.
    camera->setUpVector(core::vector3df(0, 0, 1));
    IMesh* glassMesh = scene->getGeometryCreator()->createHillPlaneMesh({4, 4}, {1, 1}, nullptr, 0, {0, 0}, {1, 1});
    scene->getMeshManipulator()->setVertexColors(glassMesh, video::SColor(0x80FF0000));
    IMeshSceneNode* glass = scene->addMeshSceneNode(glassMesh, nullptr, -1, core::vector3df(0, 1, 0));
    glassMesh->drop();
    // Without lighting the vertex colours reach the screen as they are, which the colour
    // comparison below relies on.
    glass->setMaterialFlag(video::EMF_LIGHTING, false);
    glass->setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
    // Only the drawing order may decide, not depth left by the glass.
    glass->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
    WindowObjects objects(window.device());
    for (const bool effectPass : {false, true}) {
        SCOPED_TRACE(effectPass ? "effect pass" : "transparent pass");
        PieMeshObject pie(&objects, {effectPass, 1, 0x800000FF, 32, 0, 6.2831855f});
        EXPECT_EQ(pie.meshNode()->forcedRenderPass, effectPass ? ESNRP_TRANSPARENT_EFFECT : 0);
        // The pie is hung into the scene by hand and taken out again below, so that each round
        // draws just its own pie.
        scene->getRootSceneNode()->addChild(pie.sceneNode());
        driver->beginScene(true, true, video::SColor(0xFF000000));
        scene->drawAll();
        // The back buffer must be read before endScene, which presents the frame and may leave the
        // buffer's contents undefined.
        const QImage frame = pilotdeck::test::readBackBuffer(200, 200);
        driver->endScene();
        pie.sceneNode()->remove();
        // At about half alpha over black, the colour drawn last ends near 128 and the earlier one
        // near 64, so a margin of 40 tells the two orders apart.
        const QRgb middle = frame.pixel(100, 100);
        // Whichever comes last keeps half of its own colour.
        if (effectPass)
            EXPECT_GT(qBlue(middle), qRed(middle) + 40) << std::hex << middle;
        else
            EXPECT_GT(qRed(middle), qBlue(middle) + 40) << std::hex << middle;
    }
}

} // namespace
} // namespace irr::scene
