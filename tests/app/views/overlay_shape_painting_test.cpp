/*
 * Paints one shape at a time on a small transparent image and reads single pixels back, which pins
 * down how far the overlay painting reaches. The painters live in inner blocks so that painting
 * has ended before the image is read.
 */
#include "views/overlay_shape_painting.h"

#include <QImage>

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

QImage blank()
{
    QImage image(40, 40, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the checks for 0 rely on untouched pixels being
    // fully transparent.
    image.fill(Qt::transparent);
    return image;
}

TEST(OverlayShapePainting, a_rectangle_is_outlined_then_filled_one_pixel_larger)
{
    QImage image = blank();
    {
        QPainter painter(&image);
        paintOverlayRect(painter, QPen(Qt::red, 1), QBrush(Qt::blue), QRectF(10, 10, 10, 10));
    }
    // The fill covers the outline and reaches one pixel past the bottom-right.
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(21, 21), 0u);
    EXPECT_EQ(image.pixel(9, 9), 0u);
}

TEST(OverlayShapePainting, a_path_widens_with_the_zoom_but_stays_at_least_one_pixel)
{
    // The rows follow pen width times scale, with a floor of one: 0.05 * 10 = 0.5 gives 1, 0.05 *
    // 40 = 2 gives 2, and a zero width still gives 1.
    const struct {
        double penWidth;
        float scale;
        int paintedRows;
    } cases[] = {{0.05, 10, 1}, {0.05, 40, 2}, {2, 1, 2}, {0, 0.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        QImage image = blank();
        {
            QPainter painter(&image);
            QPainterPath path(QPointF(0, 20));
            path.lineTo(40, 20);
            QPen pen(Qt::green, c.penWidth, Qt::SolidLine, Qt::FlatCap);
            paintOverlayPath(painter, pen, path, c.scale);
        }
        // Counts down a column in the middle of the line, taking a row as painted when it is more
        // than about half opaque.
        int rows = 0;
        for (int y = 0; y < 40; ++y)
            rows += qAlpha(image.pixel(20, y)) > 127;
        EXPECT_EQ(rows, c.paintedRows);
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
