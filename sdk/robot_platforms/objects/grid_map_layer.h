// The occupancy-grid layer: origin, cell counts, resolution and one byte per
// cell. The cell bytes are kept as given; cellsValid() tells whether there is
// one per cell, so views and editors can index safely. One thread at a time.
#pragma once

#include "robot_platforms/objects/map_layer.h"

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::objects {

class GridMapLayer : public MapLayer {
public:
    void clear() override;

    void getOrigin(double& x, double& y, double& z) const;
    // Writes "origin_x" and "origin_y"; z has no key.
    void setOrigin(double x, double y, double z);
    void getDimension(int32_t& width, int32_t& height) const;
    void setDimension(int32_t width, int32_t height);
    void getResolution(float& x, float& y) const;
    void setResolution(float x, float y);

    std::vector<uint8_t>& mapData() { return mapData_; }
    const std::vector<uint8_t>& mapData() const { return mapData_; }
    // True when the dimension is not negative and there are width x height cells.
    bool cellsValid() const;

private:
    double originX_ = 0, originY_ = 0, originZ_ = 0;
    int32_t width_ = 0, height_ = 0;
    float resolutionX_ = 0, resolutionY_ = 0;
    std::vector<uint8_t> mapData_;
};

} // namespace vemo::robot_platforms::objects
