/*
 * Checks the two parts of a laser scan drawing. The first is a translucent fan mesh, rebuilt by
 * setScan from points given as distance, angle and validity. The second is the list of screen
 * marks that laserMarks derives from projected points. The fan is read back through the node's
 * mesh, and laserMarks is a plain function called with positions directly.
 */
#include "scene/objects/laser_frame3d_object.h"
#include "scene/objects/laser_frame_scene_node.h"

#include "support/app/null_engine.h"

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using features::system_resource::LaserPoint;
using pilotdeck::test::NullEngine;

// Looks the buffer up afresh on each call, because a new scan may replace or remove it. Returns
// null when the mesh has no buffer.
const irr::scene::IMeshBuffer* fan(LaserFrame3DObject& laser)
{
    irr::scene::IMesh* mesh = laser.laserNode()->getMesh();
    return mesh->getMeshBufferCount() ? mesh->getMeshBuffer(0) : nullptr;
}

std::vector<irr::u16> indices(const irr::scene::IMeshBuffer& buffer)
{
    return {buffer.getIndices(), buffer.getIndices() + buffer.getIndexCount()};
}

TEST(LaserFrame3DObject, an_empty_scan_leaves_no_buffer)
{
    NullEngine engine;
    LaserFrame3DObject laser(&engine);
    laser.setScan({{1, 0, true}});
    // The scan before this one left a buffer, so the empty scan has to remove it together with its
    // material.
    laser.setScan({});
    EXPECT_EQ(fan(laser), nullptr);
    EXPECT_EQ(laser.laserNode()->getMaterialCount(), 0u);
}

TEST(LaserFrame3DObject, the_fan_skips_invalid_points_without_breaking)
{
    NullEngine engine;
    LaserFrame3DObject laser(&engine);
    laser.setScan({{2, 0, true}});
    ASSERT_NE(fan(laser), nullptr);
    // The scanner's origin is vertex 0, so one point gives two vertices, too few for a triangle.
    EXPECT_EQ(fan(laser)->getVertexCount(), 2u);
    EXPECT_EQ(fan(laser)->getIndexCount(), 0u);

    laser.setScan({{1, 0, true}, {5, 0.5f, false}, {2, 1.5707964f, true}});
    const irr::scene::IMeshBuffer& buffer = *fan(laser);
    ASSERT_EQ(buffer.getVertexCount(), 3u);
    // The invalid middle point gets no vertex, and the triangle spans the gap between its
    // neighbours.
    EXPECT_EQ(indices(buffer), (std::vector<irr::u16>{0, 2, 1}));
    EXPECT_FLOAT_EQ(buffer.getPosition(0).Y, 0.01f);
    EXPECT_NEAR(buffer.getPosition(2).X, 0, 1e-6);
    // Distance 2 at an angle of pi/2 lies on map y, which is engine Z.
    EXPECT_FLOAT_EQ(buffer.getPosition(2).Z, 2);
    EXPECT_EQ(buffer.getMaterial().MaterialType, irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_FALSE(buffer.getMaterial().Lighting);
    EXPECT_EQ(laser.laserNode()->getMaterialCount(), 1u);
}

TEST(LaserFrame3DObject, the_area_takes_alpha_0x20_the_marks_keep_the_colour_alpha)
{
    NullEngine engine;
    LaserFrame3DObject laser(&engine);
    EXPECT_EQ(laser.color(), 0x00FF0000u);
    laser.setColor(0xFF00FF00);
    EXPECT_EQ(laser.laserNode()->color(), 0xFF00FF00u);
    laser.setScan({{1, 0, true}, {1, 1, true}});
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(fan(laser)->getVertices());
    // 0x20 replaces the alpha of the set colour: 0xFF00FF00 becomes 0x2000FF00, while the node's
    // own colour keeps 0xFF.
    for (irr::u32 i = 0; i < fan(laser)->getVertexCount(); ++i)
        EXPECT_EQ(vertices[i].Color.color, 0x2000FF00u);
}

TEST(LaserMarks, the_walk_closes_the_outline_and_skips_points_it_cannot_show)
{
    using P = irr::core::position2di;
    // The position Irrlicht returns when a point lies behind the camera and has no place on the
    // screen.
    const P hidden(-10000, -10000);
    // One point: a square there and a line from itself.
    auto marks = laserMarks({P(0, 0), P(5, 5)});
    // The first position is the scanner's origin, which gets no mark of its own.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].from, P(5, 5));
    EXPECT_EQ(marks[0].at, P(5, 5));

    marks = laserMarks({P(0, 0), P(1, 1), hidden, P(3, 3)});
    ASSERT_EQ(marks.size(), 2u);
    // The walk starts from the last visible point, so the first line closes the outline.
    EXPECT_EQ(marks[0].from, P(3, 3));
    EXPECT_EQ(marks[0].at, P(1, 1));
    EXPECT_EQ(marks[1].from, P(1, 1)) << "the line after a hidden point starts at the last one shown";
    EXPECT_EQ(marks[1].at, P(3, 3));
    EXPECT_TRUE(laserMarks({P(0, 0)}).empty());
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
