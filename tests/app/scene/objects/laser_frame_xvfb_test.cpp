/*
 * Renders one laser scan on a real X11 device and checks two pixels of the frame. It covers what a
 * null device cannot show: that the point squares are drawn opaque and that the fan is blended
 * over the floor colour. The scene is drawn, read back, and then sampled at positions projected
 * through the same camera.
 */
#include "scene/objects/laser_frame3d_object.h"

#include "support/app/device_object_manager.h"
#include "support/app/engine_window.h"
#include "support/app/gl_back_buffer.h"
#include "support/app/screenshot.h"

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::DeviceObjectManager;
using pilotdeck::test::EngineWindow;

// A scan seen from above: the fan over the grey floor, a square at every point.
TEST(LaserFrameMarks, squares_sit_on_the_points_over_the_translucent_fan)
{
    EngineWindow window(400, 300);
    ASSERT_NE(window.device(), nullptr) << "no X11 device on Xvfb";
    DeviceObjectManager manager(window.device());
    irr::scene::ISceneManager* scene = window.device()->getSceneManager();
    irr::video::IVideoDriver* driver = window.device()->getVideoDriver();
    // The tiny Z offset keeps the downward view from being parallel to the up vector.
    scene->addCameraSceneNode(nullptr, {0, 6, 0.001f}, {0, 0, 0});

    const auto laser = LaserFrame3DObject::create(&manager);
    scene->getRootSceneNode()->addChild(laser->sceneNode());
    laser->setPose({0, 0, 0.01, 0, 0, 0});
    std::vector<features::system_resource::LaserPoint> scan;
    // A quarter circle of radius 2 in steps of one degree, with the point at 45 degrees invalid.
    for (int i = 0; i <= 90; ++i)
        scan.push_back({2, static_cast<float>(i) * 3.1415927f / 180, i != 45});
    laser->setScan(scan);

    driver->beginScene(true, true, irr::video::SColor(0xFF7F7F7F));
    scene->drawAll();
    // Read before endScene, which presents the frame; after that the back buffer's contents are no
    // longer guaranteed.
    const QImage frame = pilotdeck::test::readBackBuffer(400, 300);
    driver->endScene();
    frame.save(vemo::kairon::pilot_deck::test::screenshotPath(QStringLiteral("laser_frame_marks.png")));

    // The first scan point, at angle 0. Its height is 0.01 from the pose plus 0.01 from the fan
    // mesh.
    const irr::core::position2di point =
        scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition({2, 0.02f, 0});
    const QRgb square = frame.pixel(point.X, point.Y);
    EXPECT_GT(qRed(square), 200) << std::hex << square;
    EXPECT_LT(qGreen(square), 60) << std::hex << square;
    // Inside the fan: the grey floor tinted red at alpha 0x20.
    const irr::core::position2di inside =
        scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition({0.7f, 0.02f, 0.7f});
    const QRgb fan = frame.pixel(inside.X, inside.Y);
    // With alpha 32 of 255, red rises from 127 to 143 and green falls from 127 to 112. The sample
    // lies at 45 degrees, so it also shows that the fan covers the invalid point's direction.
    EXPECT_NEAR(qRed(fan), 127 + (255 - 127) * 0x20 / 255, 4) << std::hex << fan;
    EXPECT_NEAR(qGreen(fan), 127 - 127 * 0x20 / 255, 4) << std::hex << fan;
    // Takes the node out of the root it was added to by hand before the laser object is destroyed.
    laser->sceneNode()->remove();
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
