/*
 * Checks the in-memory map and its layers without touching a file. The map and its layers each
 * hold a table of text keys and values, and typed setters write their values into it as text, so a
 * test sets through a method and reads the table, or the reverse. Some values also sit in members,
 * which is why emptying the table does not reset everything a getter returns.
 */
#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace vemo::robot_platforms::objects {
namespace {

TEST(CompositeMapTest, default_key_with_empty_value_marks_a_multi_floor_map)
{
    CompositeMap map;
    std::string out = "untouched";
    EXPECT_FALSE(map.hasDefault());
    EXPECT_FALSE(map.getDefault(out));
    EXPECT_EQ(out, "untouched");
    map.metadata()["default"] = "";
    EXPECT_TRUE(map.hasDefault());
    EXPECT_TRUE(map.getDefault(out));
    EXPECT_EQ(out, "");
}

TEST(CompositeMapTest, copy_shares_layers_but_not_the_list)
{
    CompositeMap source;
    source.maps().push_back(boost::make_shared<GridMapLayer>());
    CompositeMap copy(source);
    // Both lists point at the same layer object, so a rename through the copy shows in the source,
    // while the push after it grows the copy's list alone.
    copy.maps()[0]->setName("shared");
    copy.maps().push_back(boost::make_shared<GridMapLayer>());
    EXPECT_EQ(source.maps()[0]->getName(), "shared");
    EXPECT_EQ(source.maps().size(), 1u);
}

TEST(CompositeMapTest, grid_setters_write_number_text_of_the_member_type)
{
    GridMapLayer grid;
    grid.setOrigin(0.1, 2, 5);
    grid.setResolution(0.05f, 0.05f);
    grid.setDimension(-1, 0);
    // Doubles take 17 significant digits and floats 9, enough to read back the same value: 0.1
    // becomes 0.10000000000000001 and 0.05f becomes 0.0500000007. The z of 5 gets no key and comes
    // back through the getter only.
    const core::Metadata expected = {{"dimension_height", "0"},       {"dimension_width", "-1"},
                                     {"origin_x", "0.10000000000000001"}, {"origin_y", "2"},
                                     {"resolution_x", "0.0500000007"}, {"resolution_y", "0.0500000007"}};
    EXPECT_EQ(grid.metadata(), expected);
    double x, y, z;
    grid.getOrigin(x, y, z);
    EXPECT_EQ(z, 5);
    grid.setOrigin(std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0);
    EXPECT_EQ(grid.metadata()["origin_x"], "inf");
    EXPECT_EQ(grid.metadata()["origin_y"], "-inf");
}

TEST(CompositeMapTest, grid_cells_are_valid_only_with_one_byte_per_cell)
{
    GridMapLayer grid;
    grid.setDimension(2, 3);
    grid.mapData().assign(5, 0);
    EXPECT_FALSE(grid.cellsValid());
    grid.mapData().push_back(0);
    EXPECT_TRUE(grid.cellsValid());
    // The product of -2 and -3 is 6, which matches the six bytes held, so negative sides must be
    // refused on their own and not through the product.
    grid.setDimension(-2, -3);
    EXPECT_FALSE(grid.cellsValid());
}

TEST(CompositeMapTest, new_layers_carry_their_own_keys_and_clear_empties_metadata_but_keeps_members)
{
    RectangleAreaMapLayer areas;
    EXPECT_EQ(areas.metadata(), (core::Metadata{{"id", ""}, {"version", "1\n"}}));
    ImageFeaturesMapLayer features;
    EXPECT_EQ(features.metadata(), (core::Metadata{{"feature_type", "0"}}));

    areas.setId("7");
    areas.setName("a");
    areas.setName("b");
    EXPECT_EQ(areas.metadata().count("name"), 1u);
    EXPECT_EQ(areas.metadata()["name"], "b");
    areas.clear();
    // The id survives because the getter does not depend on the table, whereas the name is gone
    // with its key.
    EXPECT_EQ(areas.getId(), "7");
    EXPECT_TRUE(areas.metadata().empty());
    EXPECT_EQ(areas.getName(), "");
}

TEST(CompositeMapTest, feature_type_maps_to_robot_map_kind)
{
    int kind = -5;
    EXPECT_TRUE(imageFeatureTypeToMapKind(1, kind));
    EXPECT_EQ(kind, 50);
    EXPECT_TRUE(imageFeatureTypeToMapKind(2, kind));
    EXPECT_EQ(kind, 70);
    kind = -5;
    EXPECT_FALSE(imageFeatureTypeToMapKind(3, kind));
    EXPECT_EQ(kind, -5);
}

} // namespace
} // namespace vemo::robot_platforms::objects
