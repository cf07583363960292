/*
 * Draws one frame with the OpenGL driver into a Qt window and reads it back, which proves that the
 * engine renders into the native window it was given. It then compares the window's rectangle with
 * Qt's own idea of its size and place.
 */
#include "views/irr_device_factory.h"
#include "views/native_window_embedding.h"

#include "support/app/engine_window.h"
#include "support/app/gl_back_buffer.h"
#include "support/app/screenshot.h"

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

using pilotdeck::test::EngineWindow;
using pilotdeck::test::readBackBuffer;
using vemo::kairon::pilot_deck::test::screenshotPath;

TEST(NativeWindowEmbedding, engine_renders_one_frame_into_a_qt_widget)
{
    ASSERT_TRUE(canEmbedEngine()) << "the frame tests need Qt's xcb platform";
    ASSERT_TRUE(IrrDeviceFactory().isDriverSupported(irr::video::EDT_OPENGL));
    EngineWindow window(320, 240);
    irr::IrrlichtDevice* device = window.device();
    ASSERT_NE(device, nullptr);
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    EXPECT_EQ(driver->getDriverType(), irr::video::EDT_OPENGL);
    EXPECT_EQ(driver->getScreenSize(), irr::core::dimension2d<irr::u32>(320, 240));

    driver->beginScene(true, true, irr::video::SColor(0xFF7F7F7F));
    driver->draw2DRectangle(irr::video::SColor(0xFFFF0000), irr::core::rect<irr::s32>(10, 10, 110, 60));
    // Read before endScene, which presents the frame; after that the back buffer's content can no
    // longer be relied on.
    const QImage frame = readBackBuffer(320, 240);
    driver->endScene();
    frame.save(screenshotPath(QStringLiteral("embedding.png")));

    // (200, 200) lies outside the rectangle and shows the clear colour; (50, 30) lies inside it.
    EXPECT_EQ(frame.pixel(200, 200), 0xFF7F7F7Fu);
    EXPECT_EQ(frame.pixel(50, 30), 0xFFFF0000u);
    const irr::core::rect<irr::s32> rect = nativeWindowRect(window);
    EXPECT_EQ(rect.getWidth(), 320);
    EXPECT_EQ(rect.UpperLeftCorner.X, window.mapToGlobal(QPoint(0, 0)).x());
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
