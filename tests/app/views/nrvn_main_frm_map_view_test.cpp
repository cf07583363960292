/*
 * Checks that the view refuses to start on a platform other than xcb: it returns noDevice and logs
 * one line that names what it needs.
 */
#include "views/nrvn_main_frm_map_view.h"

#include "support/app/scripted_device_factory.h"
#include "support/default_log_capture.h"

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

// The offscreen platform's window ids mean nothing to an X server.
TEST(NrvnMainFrmMapView, refuses_to_make_a_device_without_the_xcb_platform)
{
    pilotdeck::test::DefaultLogCapture log;
    auto factory = std::make_shared<pilotdeck::test::ScriptedDeviceFactory>();
    NrvnMainFrmMapView view(nullptr, factory);
    EXPECT_EQ(view.initialize(nullptr), NrvnMainFrmMapView::noDevice);
    const auto lines = log.textsFrom("vemo.robot_platforms.kairon.gui.NrvnMainFrmMapView");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("OpenGL"), std::string::npos);
    EXPECT_NE(lines[0].find("xcb"), std::string::npos);
    // The refusal comes before the factory is asked for a device.
    EXPECT_EQ(factory->creations, 0);
    EXPECT_EQ(view.device(), nullptr);
    EXPECT_STREQ(view.driverName(), "OpenGL");
    // A refused call leaves nothing behind that would change the next answer, and shutdown without
    // a device must be harmless.
    EXPECT_EQ(view.initialize(nullptr), NrvnMainFrmMapView::noDevice);
    view.shutdown();
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
