// The tour of the robot configuration tool: Get Robot Config fills the editor
// with the configuration the robot holds. Pictures: e2e_tour_robot_config*.png.
#include "program/tour_fixture.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// Light pixels: a value typed or filled into a field (its "<default>" is grey).
int valueText(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += qGray(picture.pixel(x, y)) > 180;
    return count;
}

class TourConfig : public TourFixture {};

TEST_F(TourConfig, GetsTheRobotsConfigurationIntoTheEditor)
{
    const QStringList before = visibleWindows();
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("File", 5));  // Kairon Config Tool
    const auto editor = waitForNewWindow(before, 60s);
    ASSERT_TRUE(editor) << shoot("robot_config_no_editor").toStdString();
    const QPoint origin = editor->geometry.topLeft();
    // The Robot page's Model Name field, empty until the robot's configuration comes.
    const QRect modelName(origin + QPoint(500, 246), QSize(290, 14));
    EXPECT_EQ(valueText(grabScreen(modelName)), 0) << "a model name before the robot's configuration";
    click(origin + QPoint(245, 61));  // Get Robot Config
    const QImage filled = waitForPicture(modelName, [](const QImage& picture) { return valueText(picture) > 20; });
    shoot("robot_config", editor->geometry);
    EXPECT_GT(valueText(filled), 20) << "the robot's configuration did not reach the editor";
    dismiss(*editor);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
