// The point-feature (UWB) map as a list of points. Filled by the map file
// reader and the getter; one thread at a time.
#pragma once

#include "robot_platforms/objects/map_layer.h"
#include "features/location_provider/point_pdf.h"

#include <vector>

namespace vemo::robot_platforms::objects {


class PointsMapLayer : public MapLayer {
public:
    void clear() override;

    std::vector<features::location_provider::PointPDF>& points() { return points_; }
    const std::vector<features::location_provider::PointPDF>& points() const { return points_; }

private:
    std::vector<features::location_provider::PointPDF> points_;
};

} // namespace vemo::robot_platforms::objects
