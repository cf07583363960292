// The tour of the two configuration tools: Get Robot Config fills the robot
// configuration editor with what the robot holds, and the device tool's wizard
// connects to the simulated device, reads its configuration and shows it.
// Pictures: e2e_tour_robot_config*.png, e2e_tour_device_*.png.
#include "program/tour_fixture.h"

#include "support/fake_rest_robot.h"
#include "support/simulated_device/simulated_device.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// The Robot page's fields by their names, with the robot's configuration
// items they show.
struct ConfigField {
    const char* name;
    const char* item;
    bool number;
};
const std::vector<ConfigField> robotPageFields = {
    {"Manufacture Name", "manufacture_name", false},
    {"Model Name", "model_name", false},
    {"Robot Diameter", "robot_size", true},
    {"Robot Wheel Span", "wheel_span", true},
};

// Whether the field's text shows the robot's item, a number read as a number.
bool showsItem(const QString& text, const Json::Value& item, bool number)
{
    if (!number) return text.toStdString() == item.asString();
    bool read = false;
    const double value = text.toDouble(&read);
    return read && std::abs(value - item.asDouble()) < 1e-6;
}

const std::string deviceConfigPath = "/service/system/components/vexel.config";
// The device tool's first page, the lidar's, shows the lidar's mounting place.
const char* const lidarX = "X (m)";

class TourConfig : public TourFixture {};

TEST_F(TourConfig, GetsTheRobotsConfigurationAndReadsADevicesConfiguration)
{
    const QStringList before = visibleWindows();
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("File", 5));  // Kairon Config Tool
    const auto editor = waitForNewWindow(before, 60s);
    ASSERT_TRUE(editor) << shoot("robot_config_no_editor").toStdString();
    const auto inEditor = [&](const std::function<bool(const ShownWidget&)>& passes) {
        return [&, passes](const ShownWidget& widget) {
            return editor->geometry.contains(widget.geometry.center()) && passes(widget);
        };
    };
    const auto fieldTexts = [&] {
        std::vector<QString> texts;
        for (const ConfigField& field : robotPageFields)
            texts.push_back(program.widgets().find(inEditor(named(field.name))).value_or(ShownWidget{}).text);
        return texts;
    };
    Json::Value held;
    ASSERT_TRUE(Json::Reader().parse(
        robotSide().ask<std::string>([&](auto done) { robotSide().client().getRobotConfig(done); }), held, false));
    const Json::Value& base = held["base"];
    const auto showsTheRobots = [&](const std::vector<QString>& texts) {
        for (size_t i = 0; i < robotPageFields.size(); ++i)
            if (!showsItem(texts[i], base[robotPageFields[i].item], robotPageFields[i].number)) return false;
        return true;
    };
    std::vector<QString> texts = fieldTexts();
    EXPECT_NE(texts[0].toStdString(), base["manufacture_name"].asString()) << "the robot's manufacturer before Get Robot Config";
    const QStringList withEditor = visibleWindows();
    const auto get = program.widgets().find(inEditor([](const ShownWidget& widget) { return widget.objectName == "btnGetRobotConfig"; }));
    ASSERT_TRUE(get) << shoot("robot_config_no_get").toStdString();
    click(get->geometry.center());
    waitUntil([&] { return showsTheRobots(texts = fieldTexts()); });
    shoot("robot_config", editor->geometry);
    for (size_t i = 0; i < robotPageFields.size(); ++i) {
        std::cout << "robot config: " << robotPageFields[i].name << " reads \"" << texts[i].toStdString()
                  << "\", the robot holds " << base[robotPageFields[i].item].toStyledString();
        EXPECT_TRUE(showsItem(texts[i], base[robotPageFields[i].item], robotPageFields[i].number))
            << robotPageFields[i].name << " reads \"" << texts[i].toStdString() << "\", the robot holds "
            << base[robotPageFields[i].item].toStyledString();
    }
    // Every item of the robot's configuration reads: no box names one it could not.
    EXPECT_EQ(visibleWindows(), withEditor) << shoot("robot_config_report").toStdString();
    const auto confirm = program.widgets().waitFor(showing("Confirm", "QPushButton"));
    ASSERT_TRUE(confirm) << shoot("robot_config_no_confirm").toStdString();
    click(confirm->geometry.center());
    EXPECT_TRUE(dismiss(*editor)) << "the editor stays";

    // The device tool's wizard: Custom Configuration, Connect Device and Load, the device's address.
    pilotdeck::test::FakeRestRobot device;
    pilotdeck::test::serveSimulatedDevice(device);
    Json::Value deviceHolds;
    ASSERT_TRUE(Json::Reader().parse(pilotdeck::test::simulatedDeviceConfiguration(), deviceHolds, false));
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("File", 4));  // Quorbel Config Tool
    const QString wizardTitle = "Vexel Initialization";
    const auto wizard = waitForWindow(wizardTitle);
    ASSERT_TRUE(wizard) << shoot("device_no_wizard").toStdString();
    const QPoint corner = wizard->geometry.topLeft();
    // Its choices, near-black bars, come once its loading has run.
    const auto choiceShown = [&] { return grabScreen(QRect(corner + QPoint(400, 190), QSize(1, 1))).pixel(0, 0) == qRgb(13, 13, 13); };
    ASSERT_TRUE(waitUntil(choiceShown)) << shoot("device_no_choices", wizard->geometry).toStdString();
    click(corner + QPoint(640, 225));  // Custom Configuration
    click(corner + QPoint(640, 225));  // Connect Device and Load
    ASSERT_NO_FATAL_FAILURE(fillField(withObjectName("addressEdit", wizardTitle), "127.0.0.1:" + QString::number(device.port()),
                                      "the device's address"));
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
    // The tool shows the device's own lidar mounting place.
    const Json::Value& heldX = deviceHolds["kairond"]["lidar"]["installation_pose"]["x"];
    std::optional<ShownWidget> shownX;
    waitUntil([&] {
        shownX = program.widgets().find(inside(tool->geometry, named(lidarX)));
        return shownX && showsItem(shownX->text, heldX, true);
    });
    shoot("device_tool", tool->geometry);
    ASSERT_TRUE(shownX) << "the device tool shows no " << lidarX;
    std::cout << "device tool: " << lidarX << " reads \"" << shownX->text.toStdString() << "\", the device holds "
              << heldX.asDouble() << "\n";
    EXPECT_TRUE(showsItem(shownX->text, heldX, true))
        << lidarX << " reads \"" << shownX->text.toStdString() << "\", the device holds " << heldX.asDouble();
    EXPECT_TRUE(waitUntilGone(wizardTitle)) << "the wizard did not finish";
    dismiss(*tool);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
