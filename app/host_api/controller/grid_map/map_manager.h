// The client grid map store behind IMapManager. The client data model keeps
// four (one per grid map kind) and merges the robot's pieces into them on the
// GUI thread; the map views read them, the map editor and the eraser cut parts
// out, paint them and merge them back. Pieces are outside input: one whose size,
// cell count, position or resolution is unusable, or that would grow the grid
// past 2^28 cells, is dropped with a warning and leaves the store as it was.
// Copyable (each copy owns its cells); no lock, one thread at a time.
#pragma once

#include "host_api/controller/grid_map/detail/grid_layout.h"
#include "host_api/controller/grid_map/i_map_manager.h"
#include "system/io/detail/default_init_allocator.h"

#include <Eigen/Core>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::kairon::data {

class MapManager : public vemo::kairon::pilot_deck::IMapManager {
public:
    MapManager();

    void clear() override;
    void mergeCells(float x, float y, float resolution, int32_t width, int32_t height,
                    const int8_t* cells) override;
    void mergeMap(features::location_provider::Map map) override;
    features::location_provider::BitmapMap getBitmap(const core::RectangleF& area) const override;
    features::location_provider::BitmapMap getWholeBitmap() const override;
    int8_t getCellAt(float x, float y) const final;
    int8_t getCell(int32_t column, int32_t row) const final;
    core::Vector2f getResolution() const override { return resolution_; }
    void resetChanges() override;
    bool isUpdated() const override { return updated_; }
    bool isGeometryChanged() const override { return geometryChanged_; }
    const int8_t* getData() const override { return cells_.data(); }
    core::RectangleF getWholeArea() const override { return wholeArea_; }

    virtual bool hasData() const { return !cells_.empty(); }
    virtual features::location_provider::Map getMap(const core::RectangleF& area) const;
    virtual features::location_provider::Map getWholeMap() const;
    virtual void copyFrom(const MapManager& other);
    // The updated area; afterwards its width and height are 0 (the corner stays).
    virtual core::RectangleF takeUpdatedArea();
    virtual core::RectangleF getUpdatedArea() const { return updatedArea_; }
    // Width and height to 0, the corner and both flags stay.
    virtual void resetUpdatedArea();
    // x, y: the corner of cell (0, 0); width and height cover stride × rows cells.
    virtual core::RectangleF getBufferArea() const { return bufferArea_; }
    // floor((x − origin) ÷ resolution): −1 just left of or above the origin.
    virtual int32_t toColumn(float x) const;
    virtual int32_t toRow(float y) const;
    // (stride, rows).
    virtual Eigen::Vector2i getDimension() const { return Eigen::Vector2i(stride_, static_cast<int32_t>(rows_)); }
    virtual int8_t* getMutableData() { return cells_.data(); }
    virtual void moveBufferOriginTo(float x, float y);
    virtual void moveWholeAreaOriginTo(float x, float y);
    // Moves the map in the world; no cell moves in the buffer. The whole area
    // becomes the updated area, with a changed geometry.
    virtual void translate(float dx, float dy);

private:
    // Sized without zero-filling: a fresh buffer's cells are all written once.
    using Cells = std::vector<int8_t, system::io::detail::DefaultInitAllocator<int8_t>>;

    // Wherever the buffer's place, size or cell size changes.
    void updateCellLookup();
    // The checked piece is merged at area; cells holds width × height of them.
    void mergeBlock(const core::RectangleF& area, const core::Vector2f& resolution, const int8_t* cells,
                    int32_t width, int32_t height);
    // False when the piece is refused for passing the cap. Cells the old buffer
    // does not carry over are 0; without an old buffer none is set.
    bool growToCover(const core::RectangleF& area, const core::Vector2f& resolution);
    void carryInto(const vemo::kairon::pilot_deck::detail::GridLayout& layout, Cells& cells) const;
    features::location_provider::BitmapMap cutOut(const core::RectangleF& cut, int64_t columns, int64_t rows,
                                                  int64_t firstColumn, int64_t firstRow) const;

    Cells cells_;
    core::RectangleF bufferArea_;
    core::RectangleF wholeArea_;
    core::RectangleF updatedArea_;
    int32_t stride_ = 0;
    uint32_t rows_ = 0;
    // getCellAt's view of the buffer in plain numbers, as unoptimised builds pay
    // a call for every vector accessor. Without cells both bounds are -1, so
    // every point is outside.
    struct CellLookup {
        float originX;
        float originY;
        float cellWidth;
        float cellHeight;
        float columns;
        float rows;
        size_t stride;
    };
    CellLookup lookup_{};
    core::Vector2f resolution_;
    bool updated_ = false;
    bool geometryChanged_ = false;
};

} // namespace vemo::robot_platforms::kairon::data
