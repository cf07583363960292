/*
 * Paints a known pattern into an overlay that is split into textures, draws it with a real driver
 * and compares the pixels read back with the formula that produced them. The overlay repaints only
 * when it is dirty: invalidate() or a change of size marks it, and the next draw() paints once and
 * clears the mark. A counter in the test overlay makes superfluous paints visible.
 */
#include "scene/nrvn_qt_irr_texture_base.h"

#include "support/app/engine_window.h"
#include "support/app/gl_back_buffer.h"
#include "support/app/screenshot.h"

#include <QPainter>

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

using pilotdeck::test::EngineWindow;
using pilotdeck::test::readBackBuffer;
using vemo::kairon::pilot_deck::test::screenshotPath;

// Every pixel its own opaque colour, and a translucent band over the middle.
class PatternOverlay : public NrvnQtIrrTextureBase {
public:
    using NrvnQtIrrTextureBase::NrvnQtIrrTextureBase;
    int paints = 0;
    // When set, paint() leaves the image just as it received it, so whatever is shown then comes
    // from the base class.
    bool blank = false;

protected:
    void paint(QImage& image) override
    {
        ++paints;
        if (blank)
            return;
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Red and green repeat every 256 pixels, and blue tells the tiles apart: pixel (300,
            // 260) is red 44, green 4, blue 80 + 40 = 120. A swapped or shifted tile therefore
            // gives wrong colours.
            for (int x = 0; x < image.width(); ++x)
                row[x] = qRgba(x % 256, y % 256, (x / 256) * 80 + (y / 256) * 40, 255);
        }
        QPainter painter(&image);
        // Source mode overwrites the pixels. With the default mode, filling with a fully
        // transparent colour would change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(0, 180, image.width(), 40), QColor(0, 0, 0, 0));
    }
};

TEST(NrvnQtIrrTextureBase, six_tiles_show_the_overlay_pixel_for_pixel)
{
    EngineWindow window(600, 400);
    ASSERT_NE(window.device(), nullptr) << "no X11 device on Xvfb";
    irr::video::IVideoDriver* driver = window.device()->getVideoDriver();
    PatternOverlay overlay(window.device(), "Test.Overlay", irr::core::dimension2du(256, 256));
    ASSERT_EQ(overlay.create(QSize(600, 400)), 0);
    // Tiles are at most 256 by 256, so 600 splits into 256, 256 and 88, and 400 into 256 and 144:
    // three columns by two rows. The last tile gets both remainders, 88 by 144.
    ASSERT_EQ(overlay.tiles().size(), 6u);
    EXPECT_EQ(overlay.tiles()[5]->getOriginalSize(), irr::core::dimension2du(88, 144));
    // Each texture is registered under the overlay's name plus its tile index, so names must
    // differ between overlays on one driver.
    EXPECT_EQ(driver->getTexture("Test.Overlay.5"), overlay.tiles()[5]);
    overlay.invalidate();

    driver->beginScene(true, true, irr::video::SColor(0xFF102030));
    overlay.draw();
    const QImage frame = readBackBuffer(600, 400);
    driver->endScene();
    frame.save(screenshotPath(QStringLiteral("overlay_six_tiles.png")));

    // Translucent pixels leave the clear colour, the rest replace it.
    int wrong = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 600; ++x) {
            const QRgb want = y >= 180 && y < 220 ? 0xFF102030u
                                                  : qRgb(x % 256, y % 256, (x / 256) * 80 + (y / 256) * 40);
            // Adds 1 for each mismatch, so a broken overlay gives one count instead of up to
            // 240,000 failures.
            wrong += frame.pixel(x, y) != want;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(overlay.paints, 1);
    EXPECT_FALSE(overlay.isDirty());

    // Not invalidated: drawn again unchanged, not repainted.
    driver->beginScene(true, true, irr::video::SColor(0xFF102030));
    overlay.draw();
    EXPECT_EQ(readBackBuffer(600, 400), frame);
    driver->endScene();
    EXPECT_EQ(overlay.paints, 1);
}

// Draws one frame of the overlay alone over the clear colour and reads it back.
QImage overlayFrame(irr::IrrlichtDevice* device, NrvnQtIrrTextureBase& overlay, const QSize& size)
{
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(0xFF102030));
    // Forces a paint on every call; without it a change of the blank flag would not show.
    overlay.invalidate();
    overlay.draw();
    QImage frame = readBackBuffer(size.width(), size.height());
    driver->endScene();
    return frame;
}

TEST(NrvnQtIrrTextureBase, an_empty_paint_after_content_clears_what_was_shown)
{
    EngineWindow window(64, 64);
    ASSERT_NE(window.device(), nullptr);
    // A limit of 32 splits the 64 by 64 image into several tiles, so clearing is checked across
    // all of them.
    PatternOverlay overlay(window.device(), "Test.Empty", irr::core::dimension2du(32, 32));
    ASSERT_EQ(overlay.create(QSize(64, 64)), 0);
    QImage clear(64, 64, QImage::Format_ARGB32);
    clear.fill(0xFF102030);
    const QImage painted = overlayFrame(window.device(), overlay, QSize(64, 64));
    EXPECT_EQ(painted.pixel(40, 10), qRgb(40, 10, 0));
    overlay.blank = true;
    // Repeating the empty paint shows that the old content does not come back in a later frame.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(overlayFrame(window.device(), overlay, QSize(64, 64)), clear) << i;
    overlay.blank = false;
    EXPECT_EQ(overlayFrame(window.device(), overlay, QSize(64, 64)), painted);
    // One painted frame, three blank ones and one painted again.
    EXPECT_EQ(overlay.paints, 5);
}

TEST(NrvnQtIrrTextureBase, resizing_to_the_same_size_keeps_the_image_clean)
{
    EngineWindow window(64, 64);
    ASSERT_NE(window.device(), nullptr);
    PatternOverlay overlay(window.device(), "Test.Resize");
    ASSERT_EQ(overlay.create(QSize(64, 48)), 0);
    EXPECT_EQ(overlay.tiles().size(), 1u);
    overlay.resize(QSize(64, 48));
    EXPECT_FALSE(overlay.isDirty());
    // A new size takes effect within resize(): the tile is already replaced before anything is
    // drawn, and the overlay is left dirty so that the next draw() fills it.
    overlay.resize(QSize(80, 40));
    EXPECT_TRUE(overlay.isDirty());
    EXPECT_EQ(overlay.imageSize(), QSize(80, 40));
    EXPECT_EQ(overlay.tiles()[0]->getOriginalSize(), irr::core::dimension2du(80, 40));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
