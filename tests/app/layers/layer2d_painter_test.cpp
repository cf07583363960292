/*
 * Draws text and images on a small in-memory picture and reads the pixels back to pin down where
 * Layer2dPainter puts them. The picture is filled with white, so what is drawn shows up as a
 * changed area that can be compared with font metrics or with the target rectangle. Layer2dPainter
 * works on a QPainter owned by the test, which is finished before the picture is read. Fonts and
 * images of foreign classes are tried as well, and two short tests cover the font's size units and
 * an icon from the resources.
 */
#include "host_api/layers/layer2d_painter.h"

#include "host_api/layers/layer2d_font.h"
#include "host_api/layers/layer2d_image.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

constexpr QRgb white = 0xFFFFFFFF;

// The smallest rectangle holding every pixel that differs from the fill.
QRect changedArea(const QImage& image, QRgb fill = white)
{
    // Starts out empty, and uniting an empty rectangle with a pixel gives that pixel, so an
    // unchanged picture yields an empty result.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != fill) area |= QRect(x, y, 1, 1);
    return area;
}

class Layer2dPainterTest : public ::testing::Test {
protected:
    // A new QImage has undefined pixels, so it needs a fill before changes can be told from the
    // ground.
    Layer2dPainterTest() { image_.fill(white); }

    QImage image_{200, 100, QImage::Format_ARGB32};
    boost::shared_ptr<Layer2dFont> font_ = boost::make_shared<Layer2dFont>(L"DejaVu Sans", 12);
};

TEST_F(Layer2dPainterTest, the_label_box_is_the_measured_text_padded_by_four_and_two_pixels)
{
    const QString text = "Robot 1";
    {
        QPainter painter(&image_);
        // A painter the caller left without a pen still gets the whole label.
        painter.setPen(Qt::NoPen);
        Layer2dPainter(&painter, image_.rect()).drawText({20, 30}, text.toStdWString(), font_, 0xFFFFFFFF, 0xFF000000, 0);
    }
    // Measured against the same image, so the metrics use its resolution. The box adds 4 pixels
    // left and right and 2 above and below: width + 8, height + 4.
    const QSize measured = QFontMetrics(font_->font(), &image_).size(0, text);
    ASSERT_GT(measured.width(), 30);
    EXPECT_EQ(changedArea(image_), QRect(20, 30, measured.width() + 8, measured.height() + 4));
}

TEST_F(Layer2dPainterTest, text_alone_starts_four_pixels_right_of_and_two_below_the_point)
{
    {
        QPainter painter(&image_);
        // With background and border 0, the changed pixels are glyphs alone. The text starts at
        // (20 + 4, 30 + 2) = (24, 32); the checks leave some room because a glyph need not fill
        // its cell.
        Layer2dPainter(&painter, image_.rect()).drawText({20, 30}, L"Hg", font_, 0xFF000000, 0, 0);
    }
    const QRect drawn = changedArea(image_);
    const QSize measured = QFontMetrics(font_->font(), &image_).size(0, "Hg");
    ASSERT_GT(drawn.width(), measured.width() / 2);
    EXPECT_GE(drawn.left(), 24);
    EXPECT_GE(drawn.top(), 32);
    EXPECT_LT(drawn.left(), 30);
    EXPECT_LE(drawn.right(), 24 + measured.width());
    EXPECT_LE(drawn.bottom(), 32 + measured.height());
}

// Drawn in the source composition mode, so a fully transparent colour shows
// where it was drawn: only the whole value 0 means "none".
TEST_F(Layer2dPainterTest, only_a_background_or_border_of_exactly_zero_is_left_out)
{
    struct Case {
        const char* label;
        uint32_t background;
        uint32_t border;
        QRgb corner;  // the label box's top-left pixel
        QRgb inside;  // a pixel of the box away from text and border
    };
    const Case cases[] = {
        {"neither", 0, 0, white, white},
        {"opaque black background", 0xFF000000, 0, 0xFF000000, 0xFF000000},
        // The image keeps a fully transparent pixel as 0.
        {"transparent red background", 0x00FF0000, 0, 0, 0},
        {"border only", 0, 0xFF00FF00, 0xFF00FF00, white},
        {"both", 0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        image_.fill(white);
        {
            QPainter painter(&image_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // Text in the background's own colour, so it cannot hide the box.
            Layer2dPainter(&painter, image_.rect()).drawText({10, 10}, L"x", font_, c.background ? c.background : white,
                                                             c.background, c.border);
        }
        // (10, 10) is the box's corner and shows the border if there is one; (11, 11) lies just
        // inside a border one pixel wide.
        EXPECT_EQ(image_.pixel(10, 10), c.corner) << c.label;
        EXPECT_EQ(image_.pixel(11, 11), c.inside) << c.label;
    }
}

TEST_F(Layer2dPainterTest, drawing_a_label_leaves_pen_brush_and_font_as_they_were)
{
    QPainter painter(&image_);
    const QPen pen(QColor(1, 2, 3), 3);
    const QBrush brush(QColor(4, 5, 6), Qt::Dense4Pattern);
    const QFont font("DejaVu Serif", 7);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);
    // Read back from the painter, because the font it holds after setFont() may be resolved
    // against its device and differ from the one passed in.
    const QFont before = painter.font();
    Layer2dPainter(&painter, image_.rect()).drawText({5, 5}, L"label", font_, 0xFF102030, 0xFF405060, 0xFF708090);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
    EXPECT_EQ(painter.font(), before);
}

TEST_F(Layer2dPainterTest, another_kind_of_font_or_none_keeps_the_painters_font)
{
    // Shares the family of the painter's font but claims 40 points, so taking over its size would
    // give a larger box.
    class ForeignFont : public ILayer2dFont {
    public:
        std::wstring family() const override { return L"DejaVu Sans"; }
        double pointSize() const override { return 40; }
        int pixelSize() const override { return -1; }
        void setFamily(const std::wstring&) override {}
        void setPointSize(double) override {}
        void setPixelSize(int) override {}
    };
    const auto extentWith = [this](boost::shared_ptr<ILayer2dFont> font) {
        image_.fill(white);
        QPainter painter(&image_);
        painter.setFont(QFont("DejaVu Sans", 6));
        Layer2dPainter(&painter, image_.rect()).drawText({0, 0}, L"W", std::move(font), 0xFF000000, 0xFF000000, 0);
        // The painter has to be finished before the image is read.
        painter.end();
        return changedArea(image_);
    };
    const QRect own = extentWith(nullptr);
    EXPECT_EQ(extentWith(boost::make_shared<ForeignFont>()), own);
    // A Layer2dFont of 20 points does change the box, so the equal boxes above really mean that
    // the foreign font was passed over.
    EXPECT_NE(extentWith(boost::make_shared<Layer2dFont>(L"DejaVu Sans", 20)), own);
}

TEST_F(Layer2dPainterTest, an_image_is_stretched_to_fill_the_rectangle)
{
    QTemporaryDir folder;
    QImage source(2, 1, QImage::Format_ARGB32);
    // Two source pixels over 40 columns give 20 each: red from 10 to 29 and blue from 30 to 49.
    // Exact colours on both sides of the seam show that the stretch does not blend them.
    source.setPixel(0, 0, 0xFFFF0000);
    source.setPixel(1, 0, 0xFF0000FF);
    const QString path = folder.filePath("two.png");
    ASSERT_TRUE(source.save(path));
    const auto image = boost::make_shared<Layer2dImage>(path.toStdWString());
    EXPECT_EQ(image->size().width, 2);
    EXPECT_EQ(image->size().height, 1);
    {
        QPainter painter(&image_);
        Layer2dPainter(&painter, image_.rect()).drawImage({10, 20, 40, 60}, image);
    }
    EXPECT_EQ(changedArea(image_), QRect(10, 20, 40, 60));
    EXPECT_EQ(image_.pixel(10, 79), 0xFFFF0000);
    EXPECT_EQ(image_.pixel(29, 20), 0xFFFF0000);
    EXPECT_EQ(image_.pixel(30, 50), 0xFF0000FF);
    EXPECT_EQ(image_.pixel(49, 79), 0xFF0000FF);
}

TEST_F(Layer2dPainterTest, an_unreadable_image_or_another_kind_draws_nothing)
{
    // Reports a size of 4 by 4, so it is passed over for its class and not for being empty.
    class ForeignImage : public ILayer2dImage {
    public:
        Layer2dSize size() const override { return {4, 4}; }
    };
    const auto unreadable = boost::make_shared<Layer2dImage>(L"/nonexistent/ExclamationPoint.png");
    EXPECT_EQ(unreadable->size().width, 0);
    EXPECT_EQ(unreadable->size().height, 0);
    {
        QPainter painter(&image_);
        Layer2dPainter overlay(&painter, image_.rect());
        overlay.drawImage({0, 0, 50, 50}, unreadable);
        overlay.drawImage({0, 0, 50, 50}, boost::make_shared<ForeignImage>());
        overlay.drawImage({0, 0, 50, 50}, nullptr);
    }
    EXPECT_TRUE(changedArea(image_).isEmpty());
}

TEST(Layer2dFontTest, the_size_reads_minus_one_in_the_unit_it_was_not_last_set_in)
{
    // The constructor's size is in points. Setting one unit makes the other read -1, as with
    // QFont, so the last setter decides.
    Layer2dFont font(L"DejaVu Sans", 10.5);
    EXPECT_EQ(font.family(), L"DejaVu Sans");
    EXPECT_EQ(font.pointSize(), 10.5);
    EXPECT_EQ(font.pixelSize(), -1);
    font.setPixelSize(12);
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.pointSize(), -1);
    font.setPointSize(8.25);
    EXPECT_EQ(font.pointSize(), 8.25);
    EXPECT_EQ(font.pixelSize(), -1);
    font.setFamily(L"DejaVu Serif");
    EXPECT_EQ(font.family(), L"DejaVu Serif");
    EXPECT_FALSE(font.font().italic());
    EXPECT_EQ(font.font().weight(), QFont::Normal);
}

TEST(Layer2dImageTest, the_warning_icon_loads_from_the_programs_resources)
{
    // The :/ prefix names a Qt resource, so the test program must have the resources built in for
    // this to load.
    const Layer2dImage icon(L":/NrvnPilotDeck/res/ExclamationPoint.png");
    EXPECT_EQ(icon.size().width, 32);
    EXPECT_EQ(icon.size().height, 32);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
