// Point features with a grid derived from them: the grid covers every point's
// circle with one cell of margin, and a cell is 255 when its centre lies within
// some point's circle. The grid is rebuilt lazily by the grid accessors, so even
// readers of a shared points map need the owner's lock.
#pragma once

#include "features/location_provider/detail/grid_fields.h"
#include "features/location_provider/detail/map_impl.h"
#include "features/location_provider/point_pdf.h"

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider::detail {

class PointsMapImpl : public MapImpl {
public:
    // No points, resolution 0.05 on both axes, an invalid grid.
    explicit PointsMapImpl(uint64_t timestamp);

    // These four rebuild the grid first when the points changed.
    core::RectangleF& getMapArea() override;
    core::Vector2f& getMapPosition() override;
    Eigen::Vector2i& getMapDimension() override;
    std::vector<uint8_t>& getMapData() override;
    core::Vector2f& getMapResolution() override { return grid_.resolution; }
    uint64_t getMapTimestamp() override { return grid_.timestamp; }
    // Empties points and grid; the resolution and the area's corner stay.
    void clear() override;
    MapType getMapType() override { return MapType::Points; }

    void setTimestamp(uint64_t timestamp) { grid_.timestamp = timestamp; }
    // Any access to the points may change them: the grid is rebuilt on next use.
    std::vector<PointPDF>& points();
    // Read without touching the grid.
    const std::vector<PointPDF>& pointList() const { return points_; }

    // A grid of more cells than this stays empty (dimension 0 × 0).
    static constexpr uint64_t maximumCells = uint64_t{1} << 27;

private:
    void ensureGrid();
    void rebuildGrid();
    void markPoint(const PointPDF& point, double originX, double originY);

    std::vector<PointPDF> points_;
    bool gridValid_ = false;
    GridFields grid_;
};

} // namespace vemo::features::location_provider::detail
