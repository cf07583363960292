/*
 * Checks the robot marker and the loader for model files. The robot is a container of an arrow and
 * a disc, to which a footprint and up to two zones are added and removed, and its size is a scale
 * on the whole container. Rectangles are given in metres, so their vertices are divided by that
 * size to cancel the scale. The model tests write small files into a temporary folder and check
 * what a load, a reload and a failed load do to the scene node and its parent.
 */
#include "scene/objects/model3d_object.h"
#include "scene/objects/robot3d_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "scene/objects/pie_mesh_object.h"
#include "scene/objects/rect_area3d_object.h"
#include "scene/objects/sharp_arrow3d_object.h"
#include "support/app/null_engine.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;
using test::expectNear;

// The plane's extent along local X and Z, in the robot's own units.
irr::core::aabbox3df planeBox(const RectArea3DObject& area)
{
    // The first child of an area is its plane. The box is in the area's frame and leaves out the
    // robot's scale, so at size 0.5 it is twice the length in metres.
    return test::boxInParent(*area.sceneNode()->getChildren().begin());
}

TEST(Robot3DObject, is_a_translucent_disc_under_a_heading_arrow)
{
    NullEngine engine;
    const auto robot = Robot3DObject::create(&engine);
    ASSERT_EQ(robot->childCount(), 2u);
    EXPECT_EQ(robot->children()[0], robot->arrow());
    EXPECT_EQ(robot->children()[1], robot->disc());
    expectNear(robot->arrow()->sceneNode()->getPosition(), {0, 0.15f, 0});
    irr::scene::IMeshBuffer* disc = robot->disc()->meshNode()->getMesh()->getMeshBuffer(0);
    // A fan with 128 segments has 128 + 2 vertices. Vertex 1 is the first rim point, so its X is
    // the radius, 0.5.
    EXPECT_EQ(disc->getVertexCount(), 130u);
    EXPECT_NEAR(test::vertexAt(disc, 1).Pos.X, 0.5, 1e-6);
    EXPECT_EQ(robot->disc()->meshNode()->forcedRenderPass, 32);
    EXPECT_TRUE(test::allVerticesHave(disc, 0x660000FF));
    EXPECT_EQ(robot->size(), 1.0f);

    // Zero, negative and nearly zero sizes are replaced by 0.36, and size() reports the
    // replacement and not the value passed in.
    for (const float size : {0.f, -1.f, 1e-8f}) {
        robot->setSize(size);
        EXPECT_EQ(robot->size(), 0.36f) << size;
        expectNear(robot->sceneNode()->getScale(), {0.36f, 0.36f, 0.36f});
    }
    robot->setSize(0.5f);
    expectNear(robot->sceneNode()->getScale(), {0.5f, 0.5f, 0.5f});

    robot->setDiscColor(0x668A2BE2);
    // The buffer fetched before the change is read again, so recolouring must work in place.
    EXPECT_TRUE(test::allVerticesHave(disc, 0x668A2BE2));
    robot->setArrowColor(0xFF00FF00);
    irr::scene::IMesh* arrow = test::meshOf(robot->arrow()->sceneNode());
    EXPECT_TRUE(test::allVerticesHave(arrow->getMeshBuffer(0), 0xFF00FF00));
    // The arrow colour goes to the first buffer; the second must hold this value whatever colour
    // was set.
    EXPECT_TRUE(test::allVerticesHave(arrow->getMeshBuffer(1), 0x00CCCCCC));
    EXPECT_EQ(robot->arrow()->color(), 0xFF00FF00u);
}

TEST(Robot3DObject, rectangles_keep_their_size_in_metres_under_the_robot_scale)
{
    NullEngine engine;
    Robot3DObject early(&engine);
    // Before any setSize the stored size is 1: a true-size footprint.
    early.setFootprint({true, 0.6f, 0.4f});
    ASSERT_TRUE(early.footprintArea());
    expectNear(planeBox(*early.footprintArea()).MaxEdge, {0.3f, 0, 0.2f});

    Robot3DObject robot(&engine);
    robot.setSize(0.5f);
    robot.setFootprint({true, 0.6f, 0.4f});
    ASSERT_EQ(robot.childCount(), 3u);
    // Half of 0.6 m divided by the size 0.5 gives 0.6 in local units, and the robot's scale brings
    // that back to 0.3 m.
    const irr::core::aabbox3df box = planeBox(*robot.footprintArea());
    expectNear(box.MinEdge, {-0.6f, 0, -0.4f});
    expectNear(box.MaxEdge, {0.6f, 0, 0.4f});
    robot.setFootprint({true, 1.0f, 1.0f});
    // A second footprint takes the place of the first, so the count stays at arrow, disc and one
    // rectangle.
    EXPECT_EQ(robot.childCount(), 3u);
    // The flag decides on its own: false removes the rectangle even when the sizes are usable.
    robot.setFootprint({false, 0.6f, 0.4f});
    EXPECT_EQ(robot.childCount(), 2u);
    EXPECT_FALSE(robot.footprintArea());

    robot.setSize(1);
    // Pairs are length and width. The 0 by 0 pair is skipped, the next two become zones 0 and 1,
    // and the last finds no place, so the count is 2 + 2 = 4.
    robot.setZones({true, {{0, 0}, {0.5f, 0.3f}, {0.8f, 0.4f}, {1.0f, 0.5f}}});
    ASSERT_EQ(robot.childCount(), 4u);
    ASSERT_TRUE(robot.zone(0) && robot.zone(1));
    const irr::core::aabbox3df first = planeBox(*robot.zone(0));
    // Zones are forward areas: they begin at the robot's centre and reach 0.5 ahead, with half of
    // the 0.3 width on each side.
    expectNear(first.MinEdge, {0, 0, -0.15f});
    expectNear(first.MaxEdge, {0.5f, 0, 0.15f});
    expectNear(planeBox(*robot.zone(1)).MaxEdge, {0.8f, 0, 0.2f});
    // One used pair; a pair with only a width counts.
    robot.setZones({true, {{0, 0.2f}}});
    EXPECT_EQ(robot.childCount(), 3u);
    EXPECT_TRUE(robot.zone(0));
    // Each call replaces the whole set, so the second zone from the earlier call is gone.
    EXPECT_FALSE(robot.zone(1));
    robot.setZones({false, {{0.5f, 0.3f}}});
    EXPECT_EQ(robot.childCount(), 2u);
    EXPECT_FALSE(robot.zone(0));
}

class Model3DObjectTest : public ::testing::Test {
protected:
    // Writes the text and returns the path. A failed write is not reported, which the first load
    // below uses to get a path inside a folder that does not exist.
    std::string file(const char* name, const char* text)
    {
        const std::string path = QDir(folder.path()).filePath(name).toStdString();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anyone loads it.
        std::ofstream(path) << text;
        return path;
    }

    // Declared before the engine, so it is destroyed after it and the files outlast whatever has
    // loaded them.
    QTemporaryDir folder;
    NullEngine engine;
};

constexpr const char* triangleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
// Two triangles share the corners 1 and 3; OBJ files count vertices from 1.
constexpr const char* squareObj = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n";

TEST_F(Model3DObjectTest, loads_unlit_models_and_a_reload_in_a_container_replaces_the_node_in_place)
{
    // Animation and texture calls must be accepted while no model is loaded, and must not create a
    // node.
    Model3DObject before(&engine);
    before.setFrameLoop(0, 10);
    before.setAnimationSpeed(5);
    before.setTexture(file("skin.png", ""));
    EXPECT_EQ(before.sceneNode(), nullptr);

    const auto model = Model3DObject::create(&engine);
    model->loadModel(file("missing-dir/none.obj", ""));
    EXPECT_EQ(model->sceneNode(), nullptr);
    model->loadModel(file("triangle.obj", triangleObj));
    ASSERT_NE(model->sceneNode(), nullptr);
    EXPECT_EQ(model->sceneNode()->getType(), irr::scene::ESNT_ANIMATED_MESH);
    EXPECT_EQ(model->sceneNode()->getParent(), nullptr);
    EXPECT_FALSE(model->sceneNode()->getMaterial(0).Lighting);
    EXPECT_FALSE(model->sceneNode()->getMaterial(0).NormalizeNormals);

    Object3DContainer container(&engine);
    container.addChild(model);
    // Held, so the allocator cannot hand its address to the new node.
    irr::scene::ISceneNode* first = model->sceneNode();
    first->grab();
    model->loadModel(file("square.obj", squareObj));
    EXPECT_NE(model->sceneNode(), first);
    first->drop();
    ASSERT_EQ(container.sceneNode()->getChildren().size(), 1u);
    EXPECT_EQ(*container.sceneNode()->getChildren().begin(), model->sceneNode());
    // The parent node holds one reference, which leaves one more for the model. A higher count
    // would mean that the reload had leaked a reference.
    EXPECT_EQ(model->sceneNode()->getReferenceCount(), 2);
    // A failed load keeps the model.
    irr::scene::ISceneNode* second = model->sceneNode();
    second->grab();
    // Two ways to fail are tried, a file that is present but cannot be parsed and one that does
    // not exist.
    model->loadModel(file("broken.obj", "this is no model\n"));
    model->loadModel(QDir(folder.path()).filePath("absent.obj").toStdString());
    EXPECT_EQ(model->sceneNode(), second);
    second->drop();
    container.removeChild(model);
    EXPECT_TRUE(container.sceneNode()->getChildren().empty());
}

TEST_F(Model3DObjectTest, textures_take_image_extensions_in_any_case)
{
    const auto model = Model3DObject::create(&engine);
    model->loadModel(file("triangle.obj", triangleObj));
    ASSERT_NE(model->sceneNode(), nullptr);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = QDir(folder.path()).filePath("SKIN.PNG");
    ASSERT_TRUE(image.save(png, "PNG"));
    const QString gif = QDir(folder.path()).filePath("skin.gif");
    // The copy has valid PNG content under another extension, so a refusal can come only from the
    // name.
    ASSERT_TRUE(QFile::copy(png, gif));

    // The refused files come first, while the texture slot is still empty, so a null texture
    // afterwards proves that nothing was set.
    model->setTexture(gif.toStdString());
    EXPECT_EQ(model->sceneNode()->getMaterial(0).getTexture(0), nullptr);
    model->setTexture(QDir(folder.path()).filePath("absent.png").toStdString());
    EXPECT_EQ(model->sceneNode()->getMaterial(0).getTexture(0), nullptr);
    model->setTexture(png.toStdString());
    EXPECT_NE(model->sceneNode()->getMaterial(0).getTexture(0), nullptr);
    // An OBJ model has no animation, and the test asks only that an empty frame range and zero
    // speed are accepted.
    model->setFrameLoop(0, 0);
    model->setAnimationSpeed(0);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
