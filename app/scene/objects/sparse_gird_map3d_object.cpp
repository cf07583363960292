/*
 * Keeps one textured panel per map tile, held both as a child of the container and in index_, and
 * the two must change together. An update first drops panels that no longer apply, then finds or
 * makes the panel of each tile and writes its texels. Colours come from colourOf when it is set,
 * otherwise from alphaTexels_, which has to be refilled before any texel is written.
 */
#include "scene/objects/sparse_gird_map3d_object.h"

#include "scene/objects/container_scene_node.h"
#include "scene/objects/sparse_gird_map_tile3d_object.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

constexpr size_t tileTexels = SparseGirdMap3DObject::tileCells * SparseGirdMap3DObject::tileCells;

} // namespace

SparseGirdMap3DObject::SparseGirdMap3DObject(Object3DManager* manager, const SparseGridMapOptions& options)
    : Object3DContainer(manager), options_(options)
{
}

SparseGirdMap3DObject::~SparseGirdMap3DObject()
{
    // The index shares ownership of the panels, so they can be freed only once it has let go of
    // them too.
    index_.clear();
    removeAllChildren();
}

boost::shared_ptr<SparseGirdMap3DObject> SparseGirdMap3DObject::create(Object3DManager* manager,
                                                                       const SparseGridMapOptions& options)
{
    return boost::make_shared<SparseGirdMap3DObject>(manager, options);
}

void SparseGirdMap3DObject::setOptions(const SparseGridMapOptions& options)
{
    options_ = options;
}

uint32_t SparseGirdMap3DObject::texelOf(const SparseGridMapOptions& options, uint8_t cell)
{
    if (options.colourOf)
        return options.colourOf(cell);
    // A cell at or above maxValue never reaches the division, which also covers a maxValue of 0.
    // With maxValue 100 and maxAlpha 200, cell 50 gets 50 * 200 / 100 = 100, an alpha byte of
    // 0x64.
    const uint32_t alpha = cell >= options.maxValue ? options.maxAlpha : cell * options.maxAlpha / options.maxValue;
    return (options.colour & 0x00FFFFFF) | alpha << 24;
}

SparseGirdMapTile3DObject* SparseGirdMap3DObject::tile(const TileKey& key) const
{
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second.get();
}

void SparseGirdMap3DObject::dropAll()
{
    index_.clear();
    removeAllChildren();
}

void SparseGirdMap3DObject::clear()
{
    dropAll();
    // The cast relies on this object's node being a ContainerSceneNode.
    static_cast<ContainerSceneNode*>(sceneNode())->recomputeBoundingBox();
}

void SparseGirdMap3DObject::updateTiles(const SparseGridMapData& map, int32_t areaX, int32_t areaY,
                                        int32_t areaWidth, int32_t areaHeight)
{
    if (map.tiles.empty()) {
        clear();
        return;
    }
    // An exact comparison, so the smallest change of resolution rebuilds the panels. The starting
    // value 0 makes the first update with a nonzero resolution take this branch too, with nothing
    // to drop.
    if (map.resolution != lastResolution_) {
        dropAll();
        lastResolution_ = map.resolution;
    }
    removeVanished(map);
    // Computing the 256 possible texels once per update turns each of a tile's 1024 cells into a
    // table lookup, and picks up options set since the last update.
    if (!options_.colourOf) {
        for (int v = 0; v < 256; ++v)
            alphaTexels_[static_cast<size_t>(v)] = texelOf(options_, static_cast<uint8_t>(v));
    }
    // Tile side in metres: 32 cells of 0.05 make 1.6, so tile (2, -1) starts at x = 3.2, y = -1.6.
    const float size = tileCells * map.resolution;
    const Area area{areaX, areaY, areaWidth, areaHeight};
    for (const auto& [key, cells] : map.tiles) {
        const float x0 = key.tileX * size;
        const float y0 = key.tileY * size;
        writeTexels(panelFor(key, x0, y0, size), cells, x0, y0, map.resolution, area);
    }
}

void SparseGirdMap3DObject::removeVanished(const SparseGridMapData& map)
{
    // Collected first and removed afterwards, because removeChild alters the children being
    // walked. The copied pointers also keep each panel alive while its key is used to erase the
    // index entry.
    std::vector<Child> vanished;
    for (const Child& child : children()) {
        const auto* panel = dynamic_cast<const SparseGirdMapTile3DObject*>(child.get());
        if (panel && map.tiles.count(panel->key()) == 0)
            vanished.push_back(child);
    }
    for (const Child& child : vanished) {
        index_.erase(static_cast<const SparseGirdMapTile3DObject&>(*child).key());
        removeChild(child);
    }
}

SparseGirdMapTile3DObject& SparseGirdMap3DObject::panelFor(const TileKey& key, float x0, float y0, float size)
{
    if (SparseGirdMapTile3DObject* panel = tile(key)) {
        // A kept panel only has its rectangle set again; its render pass stays the one it was made
        // with.
        panel->setRectangle(x0, y0, size, size);
        return *panel;
    }
    const auto panel = boost::make_shared<SparseGirdMapTile3DObject>(manager(), x0, y0, size, size, tileCells,
                                                                     tileCells, key, options_.renderPass);
    addChild(panel);
    index_.emplace(key, panel);
    return *panel;
}

void SparseGirdMap3DObject::writeTexels(SparseGirdMapTile3DObject& panel, const std::vector<uint8_t>& cells,
                                        float x0, float y0, float resolution, const Area& area)
{
    auto* texels = static_cast<uint32_t*>(panel.lockTexture());
    if (!texels)
        return;
    // A cell is drawn when its centre lies in the area, borders included;
    // columns and rows are tested once each.
    const bool clipped = area.width > 0 || area.height > 0;
    bool columnInside[tileCells];
    bool rowInside[tileCells];
    for (int i = 0; i < tileCells; ++i) {
        const float centre = static_cast<float>(i) + 0.5f;
        const float x = resolution * centre + x0;
        const float y = resolution * centre + y0;
        // With resolution 0.05, area.x 10 and width 5 the limits are 0.5 and 0.75, so in tile 0
        // the centres of columns 10 (0.525) to 14 (0.725) pass.
        columnInside[i] = !clipped || (x >= area.x * resolution && x <= (area.x + area.width) * resolution);
        rowInside[i] = !clipped || (y >= area.y * resolution && y <= (area.y + area.height) * resolution);
    }
    const size_t n = std::min(cells.size(), tileTexels);
    for (size_t i = 0; i < n; ++i) {
        // Cells run row after row, so i = 70 is row 2, column 6.
        const bool inside = rowInside[i / tileCells] && columnInside[i % tileCells];
        texels[i] = inside ? texel(cells[i]) : 0;
    }
    panel.unlockTexture();
}

// Without colourOf this reads the table, which matches the options only after updateTiles has
// refilled it.
uint32_t SparseGirdMap3DObject::texel(uint8_t cell) const
{
    return options_.colourOf ? options_.colourOf(cell) : alphaTexels_[cell];
}

} // namespace vemo::robot_platforms::kairon::gui::obj
