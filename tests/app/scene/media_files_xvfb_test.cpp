/*
 * Loads the two bitmap fonts in a real engine window, checks their character tables, then draws
 * the same line in the built-in, small and large font. Sizes are compared by the pixels that were
 * actually lit in the back buffer, so a font that loads but draws nothing fails as well. Each
 * drawing is also saved as a screenshot.
 */
#include "scene/media_files.h"

#include "support/app/engine_window.h"
#include "support/app/gl_back_buffer.h"
#include "support/app/screenshot.h"

#include <QImage>
#include <QRect>

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <set>

namespace vemo::robot_platforms::kairon::gui {
namespace {

using pilotdeck::test::EngineWindow;

constexpr int frameWidth = 400;
constexpr int frameHeight = 100;

// The rows and columns where a white text drawn on black left any light.
QRect inkOf(irr::IrrlichtDevice* device, irr::gui::IGUIFont* font, const wchar_t* text, const QString& name)
{
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(0xFF000000));
    font->draw(text, irr::core::rect<irr::s32>(10, 10, frameWidth, frameHeight), irr::video::SColor(0xFFFFFFFF));
    // The frame is read before endScene(), which presents the back buffer and may leave its
    // content undefined.
    const QImage frame = pilotdeck::test::readBackBuffer(frameWidth, frameHeight);
    driver->endScene();
    frame.save(vemo::kairon::pilot_deck::test::screenshotPath(name));
    // Starts as a null rectangle; uniting it with single pixels grows it to their bounding box. If
    // nothing is lit it stays null, with height 0.
    QRect ink;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // The threshold leaves out faint edge pixels, which would otherwise widen the box.
            if (qGray(frame.pixel(x, y)) > 96)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Both fonts come from their files, not the engine's built-in one, and every
// printable character has a sprite of its own (the XML's escaped ones too).
TEST(MediaFiles, the_engine_loads_both_fonts_and_draws_the_large_one_taller)
{
    EngineWindow window(frameWidth, frameHeight);
    ASSERT_NE(window.device(), nullptr) << "no X11 device on Xvfb";
    irr::gui::IGUIEnvironment* gui = window.device()->getGUIEnvironment();
    irr::gui::IGUIFont* small = gui->getFont(smallFontFile);
    irr::gui::IGUIFont* large = gui->getFont(largeFontFile);
    for (irr::gui::IGUIFont* font : {small, large}) {
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font, gui->getBuiltInFont());
        // The type is checked first because the cast below is unchecked.
        ASSERT_EQ(font->getType(), irr::gui::EGFT_BITMAP);
        auto* bitmap = static_cast<irr::gui::IGUIFontBitmap*>(font);
        std::set<irr::u32> sprites;
        for (wchar_t c = L' '; c <= L'~'; ++c)
            sprites.insert(bitmap->getSpriteNoFromChar(&c));
        // Space to tilde is 95 characters. Any two sharing a sprite, such as a common fallback,
        // would make the set smaller.
        EXPECT_EQ(sprites.size(), 95u);
    }

    const wchar_t* line = L"Robot Pose (1.23, -2.00, 90.00)";
    const QRect builtIn = inkOf(window.device(), gui->getBuiltInFont(), line, QStringLiteral("font_built_in.png"));
    const QRect smallInk = inkOf(window.device(), small, line, QStringLiteral("font_small.png"));
    const QRect largeInk = inkOf(window.device(), large, line, QStringLiteral("font_large.png"));
    EXPECT_GT(smallInk.height(), builtIn.height());
    // Integer arithmetic rounds the bound down: a small height of 13 gives 19, so the large one
    // needs at least 20.
    EXPECT_GT(largeInk.height(), smallInk.height() * 3 / 2);
    EXPECT_GT(largeInk.width(), smallInk.width() * 3 / 2);
    // The heads-up lines stand 16 pixels apart.
    EXPECT_LE(small->getDimension(line).Height, 16u);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
