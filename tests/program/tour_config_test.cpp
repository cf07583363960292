// The tour of the two configuration tools: Get Robot Config fills the robot
// configuration editor with what the robot holds, and the device tool's wizard
// connects to a device and reads its configuration. The device is a REST
// stand-in of the test's own, since the simulated robot has no device
// interface. Pictures: e2e_tour_robot_config*.png, e2e_tour_device_*.png.
#include "program/tour_fixture.h"

#include "support/fake_rest_robot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;


// A value filled into a field; its grey "<default>" does not count.
int filledText(const QImage& field)
{
    return textPixels(field, 180);
}

const std::string deviceConfigPath = "/service/system/components/vexel.config";

// A device of the generic model: the tool needs no more than the model's type.
pilotdeck::test::FakeRestReply deviceAnswer(const pilotdeck::test::FakeRestRequest& request)
{
    pilotdeck::test::FakeRestReply reply;
    if (request.target.rfind(deviceConfigPath, 0) == 0) reply.body = R"({"base": {"system": {"mode_type": 0}}, "kairond": {}})";
    else reply.body = "{}";
    return reply;
}

class TourConfig : public TourFixture {};

TEST_F(TourConfig, GetsTheRobotsConfigurationAndReadsADevicesConfiguration)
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
    waitUntil([&] { return filledText(grabScreen(manufacturer)) > 20 && filledText(grabScreen(diameter)) > 10; });
    shoot("robot_config", editor->geometry);
    // Every item of the robot's configuration reads: no box names one it could not.
    EXPECT_EQ(visibleWindows(), withEditor) << shoot("robot_config_report").toStdString();
    EXPECT_GT(filledText(grabScreen(manufacturer)), 20) << "the robot's configuration did not reach the editor";
    EXPECT_GT(filledText(grabScreen(diameter)), 10) << "the robot's size did not reach the editor";
    click(origin + QPoint(565, 400));  // the progress panel's Confirm
    dismiss(*editor);

    // The device tool's wizard: Custom Configuration, Connect Device and Load, the device's address.
    pilotdeck::test::FakeRestRobot device;
    device.onOther(deviceAnswer);
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("File", 4));  // Quorbel Config Tool
    const auto wizard = waitForWindow("Vexel Initialization");
    ASSERT_TRUE(wizard) << shoot("device_no_wizard").toStdString();
    const QPoint corner = wizard->geometry.topLeft();
    // Its choices, near-black bars, come once its loading has run.
    const auto choiceShown = [&] { return grabScreen(QRect(corner + QPoint(400, 190), QSize(1, 1))).pixel(0, 0) == qRgb(13, 13, 13); };
    ASSERT_TRUE(waitUntil(choiceShown)) << shoot("device_no_choices", wizard->geometry).toStdString();
    click(corner + QPoint(640, 225));  // Custom Configuration
    click(corner + QPoint(640, 225));  // Connect Device and Load
    click(corner + QPoint(640, 351));  // the address
    pressKeys({"ctrl+a"});
    typeText("127.0.0.1:" + QString::number(device.port()));
    shoot("device_address", wizard->geometry);
    const QStringList withWizard = visibleWindows();
    click(corner + QPoint(576, 421));  // Confirm
    const auto read = [&] {
        const auto requests = device.requests();
        return std::any_of(requests.begin(), requests.end(), [](const auto& request) {
            return request.method == "GET" && request.target.rfind(deviceConfigPath, 0) == 0;
        });
    };
    EXPECT_TRUE(waitUntil(read)) << "the device's configuration was not read";
    const auto tool = waitForNewWindow(withWizard, 30s);
    ASSERT_TRUE(tool) << shoot("device_no_tool").toStdString();
    shoot("device_tool", tool->geometry);
    EXPECT_TRUE(waitUntilGone("Vexel Initialization")) << "the wizard did not finish";
    dismiss(*tool);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
