/*
 * Feeds a sparse grid and its pose to one 3D map object. The height given at construction is the
 * only state kept here; it overrides the z of each pose passed to update.
 */
#include "layers/sparse_grid_map_layer_object.h"

namespace vemo::kairon::pilot_deck {

namespace obj = robot_platforms::kairon::gui::obj;

obj::SparseGridMapOptions sparseGridOptionsOf(const SparseGridStyle& style)
{
    return obj::SparseGridMapOptions{style.colour, style.maxAlpha, style.saturation, style.colourOf,
                                     style.renderPass};
}

SparseGridMapLayerObject::SparseGridMapLayerObject(FrontEnd* frontEnd, const SparseGridStyle& style, float height)
    : TypedLayerObject(frontEnd,
                       obj::SparseGirdMap3DObject::create(objectManagerOf(frontEnd), sparseGridOptionsOf(style))),
      height_(height)
{
    // Places the map at its height before the first update brings a pose.
    object().setPose(core::Pose{0, 0, height_, 0, 0, 0});
}

void SparseGridMapLayerObject::update(const SparseGrid* grid, core::Pose pose, int x0, int y0, int width,
                                      int height)
{
    obj::SparseGridMapData map;
    // A null grid still reaches updateTiles, as a map without tiles and with the same window
    // arguments.
    if (grid) {
        map.resolution = grid->resolution;
        for (const auto& tile : grid->tiles) map.tiles.emplace(obj::TileKey{tile.first.x, tile.first.y}, tile.second.cells);
    }
    object().updateTiles(map, x0, y0, width, height);
    // The pose is a by-value copy, so replacing z leaves the caller's pose alone.
    pose.z = height_;
    object().setPose(pose);
}

void SparseGridMapLayerObject::clear()
{
    object().clear();
}

void SparseGridMapLayerObject::setStyle(const SparseGridStyle& style)
{
    object().setOptions(sparseGridOptionsOf(style));
}

} // namespace vemo::kairon::pilot_deck
