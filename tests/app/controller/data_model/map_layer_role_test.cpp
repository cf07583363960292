/*
 * Checks that a layer's role follows from its type together with one of two words, name or usage,
 * as the caller asks. Each case sets all three on one layer and reads the role both ways, so a
 * layer may have a role by one word and none by the other.
 */
#include "controller/data_model/map_layer_role.h"

#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/pose_map_layer.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

namespace objects = robot_platforms::objects;

// The data model goes by a layer's name, the map handler by its usage: a file
// whose two words differ fills different parts in each.
TEST(MapLayerRole, is_read_from_the_asked_word_with_the_type)
{
    struct Case {
        const char* label;
        const char* type;
        const char* name;
        const char* usage;
        MapLayerRole byName;
        MapLayerRole byUsage;
    };
    // A word counts only under its own type: "explore" gives a role to a grid layer but none to a
    // pose layer. Letter case matters too, so "Home_Dock_Pose" finds nothing as a name while the
    // lower-case usage does.
    const Case cases[] = {
        {"both words agree", objects::LINE_MAP_LAYER_TYPE, "virtual_walls", "virtual_walls",
         MapLayerRole::virtualWalls, MapLayerRole::virtualWalls},
        {"the words differ", objects::LINE_MAP_LAYER_TYPE, "virtual_tracks", "virtual_walls",
         MapLayerRole::virtualTracks, MapLayerRole::virtualWalls},
        {"only the usage is known", objects::GRID_MAP_LAYER_TYPE, "floor 1", "explore", MapLayerRole::none,
         MapLayerRole::explore},
        {"either image-features word", objects::IMAGE_FEATURES_MAP_LAYER_TYPE, "marker", "dbow",
         MapLayerRole::imageFeatures, MapLayerRole::imageFeatures},
        {"a word of another type", objects::POSE_MAP_LAYER_TYPE, "explore", "explore", MapLayerRole::none,
         MapLayerRole::none},
        {"case counts", objects::POSE_MAP_LAYER_TYPE, "Home_Dock_Pose", "home_dock_pose", MapLayerRole::none,
         MapLayerRole::homeDocks},
        {"the older rectangle-area type", objects::LEGACY_RECTANGLE_AREA_MAP_LAYER_TYPE, "rectangle_area",
         "rectangle_area", MapLayerRole::none, MapLayerRole::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One layer class serves all cases, because the role goes by the type text set below and
        // not by the C++ class.
        objects::PoseMapLayer layer;
        layer.setType(c.type);
        layer.setName(c.name);
        layer.setUsage(c.usage);
        EXPECT_EQ(mapLayerRole(layer, MapLayerRoleWord::name), c.byName);
        EXPECT_EQ(mapLayerRole(layer, MapLayerRoleWord::usage), c.byUsage);
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
