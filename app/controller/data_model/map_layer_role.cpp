/*
 * Maps a composite map layer to the part of the robot's data it fills, through one constant table.
 * A lookup takes the word the caller asked for and walks the rows until type and word both match.
 * Nothing is stored between calls.
 */
#include "controller/data_model/map_layer_role.h"

#include "robot_platforms/objects/layer_type_words.h"

namespace vemo::kairon::pilot_deck {
namespace {

namespace objects = robot_platforms::objects;

// Two rows may give the same role, as the two image feature words do.
struct RoleRow {
    const char* type;
    const char* word;
    MapLayerRole role;
};

// Types and words are whole texts, compared case-sensitively.
constexpr RoleRow roleRows[] = {
    {objects::GRID_MAP_LAYER_TYPE, "explore", MapLayerRole::explore},
    {objects::LINE_MAP_LAYER_TYPE, "virtual_walls", MapLayerRole::virtualWalls},
    {objects::LINE_MAP_LAYER_TYPE, "virtual_tracks", MapLayerRole::virtualTracks},
    {objects::POINTS_MAP_LAYER_TYPE, "pointsmap", MapLayerRole::uwbPoints},
    {objects::POSE_MAP_LAYER_TYPE, "point_of_interest", MapLayerRole::pointsOfInterest},
    {objects::POSE_MAP_LAYER_TYPE, "home_dock_pose", MapLayerRole::homeDocks},
    {objects::IMAGE_FEATURES_MAP_LAYER_TYPE, "dbow", MapLayerRole::imageFeatures},
    {objects::IMAGE_FEATURES_MAP_LAYER_TYPE, "marker", MapLayerRole::imageFeatures},
    {objects::RECTANGLE_AREA_MAP_LAYER_TYPE, "rectangle_area", MapLayerRole::rectangleAreas},
};

} // namespace

MapLayerRole mapLayerRole(const objects::MapLayer& layer, MapLayerRoleWord word)
{
    const std::string& text = word == MapLayerRoleWord::name ? layer.getName() : layer.getUsage();
    // A line layer with the word "virtual_tracks" fails row one by type and row two by word, then
    // matches row three.
    for (const RoleRow& row : roleRows)
        if (layer.getType() == row.type && text == row.word) return row.role;
    return MapLayerRole::none;
}

} // namespace vemo::kairon::pilot_deck
