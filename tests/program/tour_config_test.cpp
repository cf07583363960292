// The tour of the robot configuration tool: Get Robot Config fills the editor
// with the configuration the robot holds. Pictures: e2e_tour_robot_config*.png.
#include "program/tour_fixture.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;


// A value filled into a field; its grey "<default>" does not count.
int filledText(const QImage& field)
{
    return textPixels(field, 180);
}

class TourConfig : public TourFixture {};

TEST_F(TourConfig, GetsTheRobotsConfigurationIntoTheEditor)
{
    const QStringList before = visibleWindows();
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("File", 5));  // Kairon Config Tool
    const auto editor = waitForNewWindow(before, 60s);
    ASSERT_TRUE(editor) << shoot("robot_config_no_editor").toStdString();
    const QPoint origin = editor->geometry.topLeft();
    // The Robot page's Manufacture Name and Robot Diameter, clear of the progress panel.
    const QRect manufacturer(origin + QPoint(500, 180), QSize(290, 14));
    const QRect diameter(origin + QPoint(500, 456), QSize(290, 14));
    EXPECT_EQ(filledText(grabScreen(manufacturer)), 0) << "a manufacturer before the robot's configuration";
    const QStringList withEditor = visibleWindows();
    click(origin + QPoint(245, 61));  // Get Robot Config
    // The editor names the robot's items it could not read in a box of its own first.
    if (const auto report = waitForNewWindow(withEditor, 30s)) {
        shoot("robot_config_report", report->geometry);
        dismiss(*report);
    }
    waitUntil([&] { return filledText(grabScreen(manufacturer)) > 20 && filledText(grabScreen(diameter)) > 10; });
    shoot("robot_config", editor->geometry);
    EXPECT_GT(filledText(grabScreen(manufacturer)), 20) << "the robot's configuration did not reach the editor";
    EXPECT_GT(filledText(grabScreen(diameter)), 10) << "the robot's size did not reach the editor";
    click(origin + QPoint(565, 400));  // the progress panel's Confirm
    dismiss(*editor);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
