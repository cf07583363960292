/*
 * Holds the grid's geometry twice, as numbers for the getters and as text in the layer metadata.
 * The setters write both, so geometry should change through them and not through metadata(). The
 * cells are independent of the dimension until cellsValid() compares the two.
 */
#include "robot_platforms/objects/grid_map_layer.h"

#include "robot_platforms/objects/detail/number_text.h"

namespace vemo::robot_platforms::objects {

void GridMapLayer::clear()
{
    originX_ = originY_ = originZ_ = 0;
    width_ = height_ = 0;
    resolutionX_ = resolutionY_ = 0;
    mapData_.clear();
    MapLayer::clear();
}

void GridMapLayer::getOrigin(double& x, double& y, double& z) const
{
    x = originX_;
    y = originY_;
    z = originZ_;
}

void GridMapLayer::setOrigin(double x, double y, double z)
{
    metadata()["origin_x"] = detail::numberText(x);
    metadata()["origin_y"] = detail::numberText(y);
    originX_ = x;
    originY_ = y;
    originZ_ = z;
}

void GridMapLayer::getDimension(int32_t& width, int32_t& height) const
{
    width = width_;
    height = height_;
}

void GridMapLayer::setDimension(int32_t width, int32_t height)
{
    metadata()["dimension_width"] = detail::numberText(width);
    metadata()["dimension_height"] = detail::numberText(height);
    width_ = width;
    height_ = height;
}

void GridMapLayer::getResolution(float& x, float& y) const
{
    x = resolutionX_;
    y = resolutionY_;
}

void GridMapLayer::setResolution(float x, float y)
{
    metadata()["resolution_x"] = detail::numberText(x);
    metadata()["resolution_y"] = detail::numberText(y);
    resolutionX_ = x;
    resolutionY_ = y;
}

bool GridMapLayer::cellsValid() const
{
    // Must come before the casts: -1 x -1 would wrap to 1 as unsigned and match a single cell.
    if (width_ < 0 || height_ < 0) return false;
    // The product needs 64 bits: 65536 x 65536 is 4294967296, which would be 0 in 32 bits.
    return mapData_.size() == static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_);
}

} // namespace vemo::robot_platforms::objects
