// A sparse grid map on the ground: one 32 × 32-texel panel per tile of the
// map, kept across updates and rewritten in place; panels come and go with
// the map's tiles, and a resolution change rebuilds them all. Cells outside an
// optional area (in cells) are transparent. The sparse-map layer object
// forwards its updates here. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"
#include "scene/objects/sparse_grid_map_options.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <unordered_map>

namespace vemo::robot_platforms::kairon::gui::obj {

class SparseGirdMapTile3DObject;

class SparseGirdMap3DObject : public Object3DContainer {
public:
    static constexpr int tileCells = 32;

    SparseGirdMap3DObject(Object3DManager* manager, const SparseGridMapOptions& options);
    ~SparseGirdMap3DObject() override;

    static boost::shared_ptr<SparseGirdMap3DObject> create(Object3DManager* manager,
                                                           const SparseGridMapOptions& options);

    // Texels change with the next updateTiles; renderPass reaches new tiles only.
    void setOptions(const SparseGridMapOptions& options);
    // Area in cells; width and height both 0 or less clip nothing.
    void updateTiles(const SparseGridMapData& map, int32_t areaX, int32_t areaY, int32_t areaWidth,
                     int32_t areaHeight);
    void clear();

    // The ARGB of one cell under the options (clipping aside).
    static uint32_t texelOf(const SparseGridMapOptions& options, uint8_t cell);
    SparseGirdMapTile3DObject* tile(const TileKey& key) const;
    size_t tileCount() const { return index_.size(); }

private:
    struct Area {
        int32_t x, y, width, height;
    };
    void dropAll();
    void removeVanished(const SparseGridMapData& map);
    SparseGirdMapTile3DObject& panelFor(const TileKey& key, float x0, float y0, float size);
    uint32_t texel(uint8_t cell) const;
    void writeTexels(SparseGirdMapTile3DObject& panel, const std::vector<uint8_t>& cells, float x0, float y0,
                     float resolution, const Area& area);

    SparseGridMapOptions options_;
    float lastResolution_ = 0;
    // The texel of each cell value under the options, while there is no colourOf.
    std::array<uint32_t, 256> alphaTexels_{};
    std::unordered_map<TileKey, boost::shared_ptr<SparseGirdMapTile3DObject>, TileKeyHash> index_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
