/*
 * Builds a marker map on the null engine and reads the resulting objects and engine nodes back,
 * for circle markers, square markers and shapes that produce nothing. The cases share one marker
 * list and compare against engine axes, where map y becomes Z and height becomes Y. Colour and
 * style act on the next setMarkers call, not on markers already built, so the order of these calls
 * decides what a case sees.
 */
#include "scene/objects/marker_map3d_object.h"

#include "app/scene/objects/mesh_checks.h"
#include "scene/objects/axis3d_container.h"
#include "scene/objects/marker_label.h"
#include "scene/objects/pie_mesh_object.h"
#include "scene/objects/text_by3d_pos_object.h"
#include "support/app/null_engine.h"

#include <boost/pointer_cast.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::NullEngine;
using test::expectNear;

// A parent that is no container throws from the reference cast and a bad index throws from at(),
// while a child of another type only gives a null pointer, which callers must check before use.
template <class Kind>
boost::shared_ptr<Kind> childAs(const Object3DBase& parent, size_t index)
{
    const auto& container = dynamic_cast<const Object3DContainer&>(parent);
    return boost::dynamic_pointer_cast<Kind>(container.children().at(index));
}

// Poses run x, y, z, yaw, pitch, roll, so the first marker is raised by 1 and the second is turned
// by a quarter. The third has the largest 32-bit id, which would print as -1 if it were handled as
// signed.
const std::vector<MarkerRecord> markers = {
    {7, {1, 2, 1, 0, 0, 0}, 1400},
    {8, {-1, 0, 0, 1.5707963267948966, 0, 0}, -1},
    {4294967295u, {0, 3, 0, 0, 0, 0}, 0},
};

TEST(MarkerMap3DObject, labels_print_id_and_value)
{
    EXPECT_EQ(markerLabelText(7, 1400), L"7(1400)");
    EXPECT_EQ(markerLabelText(7, -1), L"7(-1)");
    EXPECT_EQ(markerLabelText(4294967295u, 0), L"4294967295(0)");
    // The value is signed and 64 bits wide, so its lowest number must print in full next to an
    // unsigned id.
    EXPECT_EQ(markerLabelText(4294967295u, INT64_MIN), L"4294967295(-9223372036854775808)");
}

TEST(MarkerMap3DObject, circle_markers_are_a_disc_of_the_size_and_a_label_above_it)
{
    NullEngine engine;
    MarkerMap3DObject map(&engine);
    map.setMarkers(markers);
    EXPECT_EQ(map.childCount(), 0u) << "no style yet";
    map.setMarkerStyle(MarkerMap3DObject::circleShape, 0.3f);
    map.setMarkers(markers);
    ASSERT_EQ(map.childCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Object3DBase& marker = *map.children()[i];
        ASSERT_EQ(dynamic_cast<const Object3DContainer&>(marker).childCount(), 2u);
        const auto disc = childAs<PieMeshObject>(marker, 0);
        const auto label = childAs<TextBy3dPosObject>(marker, 1);
        ASSERT_TRUE(disc && label);
        const core::Pose& pose = markers[i].pose;
        expectNear(disc->sceneNode()->getPosition(),
                   {static_cast<float>(pose.x), static_cast<float>(pose.z), static_cast<float>(pose.y)});
        // The size scales only the ground axes X and Z; the vertical stays at 1.
        expectNear(disc->sceneNode()->getScale(), {0.3f, 1, 0.3f});
        EXPECT_EQ(disc->meshNode()->forcedRenderPass, 32);
        // No colour was set in this case, so this is the default one.
        EXPECT_TRUE(test::allVerticesHave(disc->meshNode()->getMesh()->getMeshBuffer(0), 0xAA0000FF));
        expectNear(label->sceneNode()->getPosition(),
                   {static_cast<float>(pose.x), static_cast<float>(pose.z + 0.1), static_cast<float>(pose.y)});
    }
    // A quarter turn of yaw turns the disc's node about the engine's vertical.
    expectNear(childAs<PieMeshObject>(*map.children()[1], 0)->sceneNode()->getRotation(), {0, -90, 0}, 1e-3);
    // The marker's own height of 1 plus the label's lift of 0.1 gives 1.1 on the engine's
    // vertical.
    EXPECT_NEAR(childAs<TextBy3dPosObject>(*map.children()[0], 1)->sceneNode()->getPosition().Y, 1.1, 1e-6);
}

TEST(MarkerMap3DObject, square_markers_are_a_flat_box_a_label_and_a_small_triad)
{
    NullEngine engine;
    MarkerMap3DObject map(&engine);
    map.setColor(0xFF00A000);
    map.setMarkerStyle(MarkerMap3DObject::squareShape, 0.3f);
    map.setMarkers(markers);
    ASSERT_EQ(map.childCount(), 3u);
    // The second marker is used because its yaw lets the triad's rotation be checked too.
    const auto& marker = dynamic_cast<const Object3DContainer&>(*map.children()[1]);
    ASSERT_EQ(marker.childCount(), 2u);
    EXPECT_TRUE(childAs<TextBy3dPosObject>(marker, 0));
    const auto axes = childAs<Axis3DContainer>(marker, 1);
    ASSERT_TRUE(axes);
    expectNear(axes->sceneNode()->getScale(), {0.1f, 0.1f, 0.1f});
    expectNear(axes->sceneNode()->getPosition(), {-1, 0, 0});
    expectNear(axes->sceneNode()->getRotation(), {0, -90, 0}, 1e-3);
    // Engine children: the square, the label, the triad.
    ASSERT_EQ(marker.sceneNode()->getChildren().size(), 3u);
    // The square is a bare engine node and not one of children(), hence two listed children
    // against three engine ones. It is fetched as the first engine child, so the order of
    // attachment matters here.
    irr::scene::ISceneNode* square = *marker.sceneNode()->getChildren().begin();
    EXPECT_EQ(square->getType(), irr::scene::ESNT_CUBE);
    const irr::core::aabbox3df box = test::boxInParent(square);
    EXPECT_NEAR(box.getExtent().X, 0.3, 1e-5);
    EXPECT_NEAR(box.getExtent().Z, 0.3, 1e-5);
    // The thickness is a thousandth of the size: 0.3 gives 0.0003. The marker's quarter turn
    // merely swaps the equal X and Z extents.
    EXPECT_NEAR(box.getExtent().Y, 0.0003, 1e-6);
    expectNear(box.getCenter(), {-1, 0, 0});
    EXPECT_TRUE(test::allVerticesHave(test::meshOf(square)->getMeshBuffer(0), 0xFF00A000));
    EXPECT_FALSE(square->getMaterial(0).Lighting);
}

TEST(MarkerMap3DObject, other_shapes_leave_the_map_empty_and_settings_wait_for_the_next_list)
{
    NullEngine engine;
    MarkerMap3DObject map(&engine);
    map.setMarkerStyle(MarkerMap3DObject::circleShape, 0.3f);
    map.setMarkers(markers);
    map.setColor(0xFFFF0000);
    const auto disc = childAs<PieMeshObject>(*map.children()[0], 0);
    // The disc was built before setColor, so it must still have the default colour.
    EXPECT_TRUE(test::allVerticesHave(disc->meshNode()->getMesh()->getMeshBuffer(0), 0xAA0000FF));
    // The first round starts with three discs in the map, so a count of zero also shows that the
    // earlier markers are removed.
    for (const int32_t shape : {2, -1}) {
        map.setMarkerStyle(shape, 0.3f);
        map.setMarkers(markers);
        EXPECT_EQ(map.childCount(), 0u) << shape;
    }
    // Markers are built again so that clear() has something to remove.
    map.setMarkerStyle(MarkerMap3DObject::circleShape, 0.3f);
    map.setMarkers(markers);
    map.clear();
    EXPECT_EQ(map.childCount(), 0u);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
