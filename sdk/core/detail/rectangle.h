// The axis-aligned rectangle over a 2-vector type: (x, y) is the minimum corner.
// RectangleF (metres) and RectangleI (cells) are its two forms. Plain value.
#pragma once

namespace vemo::core::detail {

template <typename Vector>
struct _Rectangle {
    using Scalar = typename Vector::Scalar;

    Scalar x = 0;
    Scalar y = 0;
    Scalar width = 0;
    Scalar height = 0;

    _Rectangle() = default;
    _Rectangle(Scalar x_, Scalar y_, Scalar width_, Scalar height_)
        : x(x_), y(y_), width(width_), height(height_) {}
};

} // namespace vemo::core::detail
