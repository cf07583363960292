// The advanced form of work mode 1, opened through the wizard from a tool file,
// with a parts catalogue and two configuration groups, against the fake device.
#include "plugins/vexel_cfg_tool/failure_words.h"
#include "plugins/vexel_cfg_tool/device_targets.h"
#include "plugins/vexel_cfg_tool/sensor_catalogue.h"
#include "plugins/vexel_cfg_tool/tool_run_fixture.h"

#include "host_api/widgets/qt_prompt_runner.h"
#include "host_api/widgets/window_placement.h"
#include "support/app/file_dialog_look.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"
#include "support/file_bytes.h"
#include "support/json_text.h"
#include "support/temp_folder.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_host_dlg.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_lidar_stk_page_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_sensor_list_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_sensors_stk_page_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_tool_adv_form.h"
#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"
#include "vexel_cfg_tool/helpers/json_file.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_reference_load_widget.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <gmock/gmock.h>

#include <map>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::parseJson;
using test::resetTarget;
using test::uploadTarget;
using ::testing::ElementsAre;

// The items name their place in two documents: a kairon_path entry is looked up in the kairon
// configuration, a base_path entry in the base user configuration. So this one page draws on both,
// with motion.mode coming from the customized document below and motors.wheel_base from
// baseUserCfg. The index of 5 has to stay above Battery's 1, since the menu test expects Battery
// first.
const char* const motionGroup = R"x({"property": {"name": "Motion", "index": 5}, "items": [
    {"kairon_path": "motion.max_speed", "name": "Max Speed (m/s)", "display_type": "textbox", "data_type": "float"},
    {"kairon_path": "motion.max_angular_speed", "name": "Max Turn (rad/s)", "display_type": "textbox",
     "data_type": "float"},
    {"kairon_path": "motion.obstacle_stop", "name": "Stop At Obstacles", "display_type": "checkbox",
     "data_type": "bool"},
    {"kairon_path": "motion.mode", "name": "Drive Mode", "display_type": "combobox", "data_type": "enum",
     "enums": [{"value": 0, "name": "Cautious"}, {"value": 1, "name": "Normal"}, {"value": 2, "name": "Brisk"}]},
    {"base_path": "motors.wheel_base", "name": "Wheel Base (mm)", "display_type": "spinbox", "data_type": "integer",
     "min_value": 100, "max_value": 1200}]})x";
// Index 1 puts Battery ahead of Motion in the menu, although the constructor writes the motion
// file first.
const char* const batteryGroup = R"x({"property": {"name": "Battery", "index": 1}, "items": [
    {"base_path": "battery.low_warning", "name": "Low Warning (%)", "display_type": "spinbox",
     "data_type": "integer", "min_value": 0, "max_value": 100}]})x";

// A dozen sensors on two boards and a depth camera, as a device sends them.
const char* const sensorList = R"([
    {"type": "bumper", "id": 1, "installation_pose": {"x": 0.32, "y": 0.12, "yaw": 0.35}},
    {"type": "bumper", "id": 2, "installation_pose": {"x": 0.32, "y": -0.12, "yaw": -0.35}},
    {"type": "bumper", "id": 3, "installation_pose": {"x": -0.3, "yaw": 3.14159}},
    {"type": "cliff", "id": 4, "installation_pose": {"x": 0.28, "y": 0.15}, "max_distance": 0.04},
    {"type": "cliff", "id": 5, "installation_pose": {"x": 0.28, "y": -0.15}, "max_distance": 0.04},
    {"type": "cliff", "id": 6, "installation_pose": {"x": -0.26}, "max_distance": 0.04},
    {"type": "magnetic_tape_detector", "id": 7, "installation_pose": {"x": 0.1}},
    {"type": "sonar", "id": 8, "installation_pose": {"x": 0.33, "z": 0.2}, "min_distance": 0.05, "max_distance": 2.5},
    {"type": "sonar", "id": 9, "installation_pose": {"x": 0.3, "y": 0.2, "yaw": 0.6, "z": 0.2}, "max_distance": 2.5},
    {"type": "sonar", "id": 10, "installation_pose": {"x": -0.3, "yaw": 3.14, "z": 0.2}, "max_distance": 4.0},
    {"type": "depth_camera", "id": 11, "driver": "messaging", "installation_pose": {"x": 0.25, "z": 0.9,
     "pitch": 0.52}, "enable_use_filter": true, "min_filter_height": 0.05, "max_filter_height": 1.6},
    {"type": "wall_sensor", "id": 12, "installation_pose": {"x": 0.2, "y": 0.25, "yaw": 1.57}}])";
// The ids tie these ports to the list above: 1 to 10 are spread over the two boards, while the
// depth camera (11) and the wall sensor (12) have no port here. Yaw is in whole degrees where the
// list has radians, so 0.35 of bumper 1 is 20 and 0.6 of sonar 9 is 34. Distance limits are scaled
// by kind: 0.04 of a cliff sensor is 40, but 2.5 of sonar 8 is 250. Ids must stay in step when
// either text is edited.
const char* const sensorHub = R"({"channel": 3, "channel_1_baudrate": 115200, "channel_2_baudrate": 115200,
    "sensor1": {"bumper": {"number": 2, "mask": 0, "port": [{"type": 1, "id": 1, "yaw": 20}, {"type": 1, "id": 2,
     "yaw": 341}]}, "droper": {"number": 2, "mask": 2, "port": [{"type": 5, "id": 4, "yaw": 0, "distance_limit": 40},
     {"type": 5, "id": 5, "yaw": 0, "distance_limit": 40}]}, "ultra": {"number": 2, "mask": 0, "port": [
     {"type": 7, "id": 8, "yaw": 0, "distance_limit": 250}, {"type": 8, "id": 9, "yaw": 34, "distance_limit": 400}]},
     "magnetic": {"number": 1, "mask": 0, "port": [{"type": 9, "id": 7, "yaw": 0}]}},
    "sensor2": {"bumper": {"number": 1, "mask": 0, "port": [{"type": 2, "id": 3, "yaw": 180}]},
     "droper": {"number": 1, "mask": 0, "port": [{"type": 5, "id": 6, "yaw": 0, "distance_limit": 40}]},
     "ultra": {"number": 1, "mask": 0, "port": [{"type": 8, "id": 10, "yaw": 180, "distance_limit": 400}]},
     "magnetic": {"number": 0, "mask": 0}}})";

// Each test starts with the advanced form already opened by the wizard from a saved tool file, and
// with the fake device ready to accept an upload or a reset. The constructor does all of this and
// the tests then work on the form, the scripted prompts and the list of requests the device
// received.
class VexelCfgToolAdvFormTest : public test::ToolRunFixture {
protected:
    // The order matters: the catalogue is loaded and the tool file written before the wizard
    // opens, because the form's pages are built from both. Fatal assertions cannot be used in a
    // constructor, so a failure here is recorded without stopping, and each test checks the form
    // pointer before using it.
    VexelCfgToolAdvFormTest()
    {
        catalogue.write("config_group/motion.json", motionGroup);
        catalogue.write("config_group/battery.json", batteryGroup);
        // The model number 3 is the one the tool file selects below, and the export test expects
        // to read it back.
        catalogue.writeModel("b_s1.json", 3, "Quorbel S1");
        // The metadata is one instance shared by the whole process, so what is loaded here
        // outlives the test unless the destructor replaces it.
        test::loadSensorCatalogue(catalogue, VexelCfgMetadata::instance());
        // Both replies succeed by default. A test that needs a failure registers its own reply for
        // the same target, as the reset test does with a 500.
        robot.on("PUT", uploadTarget, FakeRestRobot::reply(200, "ok"));
        robot.on("GET", resetTarget, FakeRestRobot::reply(200, "ok"));

        VexelCfgToolFile file;
        file.baseSystemCfg["mode_type"] = 3;
        // Both values lie inside the limits of their spin boxes, 420 within 100 to 1200 and 20
        // within 0 to 100. A spin box clamps a value outside its range, which would make an
        // untouched page change the document.
        file.baseUserCfg = parseJson(R"({"pmu_enable": 1, "motors": {"wheel_base": 420},
            "battery": {"low_warning": 20}})");
        file.baseUserCfg["sensor_hub"] = parseJson(sensorHub);
        // The maximum speed stands in the common layer and is absent from the customized one. The
        // upload test relies on that to see the two layers merged.
        file.kaironCommonCfg = parseJson(R"({"motion": {"max_speed": 0.8}})");
        // The three apertures are start and size in radians: -120 to -30 degrees, -20 to 20 and 30
        // to 120. They become the three rows checked on the LIDAR page.
        file.kaironCustomizedCfg = parseJson(R"({"lidar": {"installation_pose": {"x": 0.18, "y": 0.0, "yaw": 0.0},
            "reverse_installation": false, "hibernate_time": 300, "filter_out_radius": 0.25,
            "aperture": [{"start": -2.0944, "size": 1.5708}, {"start": -0.3491, "size": 0.6981},
                         {"start": 0.5236, "size": 1.5708}]},
            "motion": {"mode": 1, "obstacle_stop": true}})");
        file.kaironCustomizedCfg["base"]["sensors"] = parseJson(sensorList);
        file.agentCfg = parseJson(R"({"report": {"interval": 5}})");
        file.selectedModelType = 3;
        toolFile = QString::fromStdString(folder.path() + "/lab.vexel_cfg_dat");
        // The tool's own writer produces the file, so the wizard reads back the format that an
        // export creates. An empty string means success.
        EXPECT_EQ(saveVexelToolFile(file, toolFile), "");

        VexelCfgInitForm& wizard = openAtModeStep();
        wizard.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
        // The answer has to be queued before the click, because the click opens the chooser and
        // takes its answer before returning.
        prompts->chooseFile({toolFile, {}});
        wizard.referenceLoad().onBtnLoadFromFileClicked_();
        // When the wizard did not get as far as a controller the pointer stays null, and the test
        // fails on its first assertion instead of crashing here.
        form = controller() ? controller()->advForm() : nullptr;
    }
    // Puts the fixture's usual metadata back into the shared instance. Without this, later tests
    // would still see the two groups and the model of this catalogue, whose folder belongs to this
    // object.
    ~VexelCfgToolAdvFormTest() override
    {
        VexelCfgMetadata::instance().reloadFolder(QString::fromStdString(metadataFolder().metadata()) + "/");
    }

    // The name must be that of a loaded page and Page its real widget type. The index check
    // records a failure but does not stop the call, and a wrong type makes the reference cast
    // throw std::bad_cast.
    template <typename Page>
    Page& page(const QString& name) const
    {
        const int index = form->findPageIndex(VexelCfgToolAdvForm::pageObjectName(name));
        EXPECT_GE(index, 0);
        return dynamic_cast<Page&>(*form->pages().widget(index));
    }
    // Gives the names in the order of the menu, which follows the group index and can differ from
    // the order of the page stack.
    std::vector<QString> menuNames() const
    {
        std::vector<QString> names;
        for (const auto& entry : form->menuEntries())
            names.push_back(entry.name);
        return names;
    }
    // Filters by method so that an upload can be counted apart from the GET requests, which cover
    // both the host query and the reset. The result is a copy in order of arrival, so call it
    // again to see newer requests.
    std::vector<pilotdeck::test::FakeRestRequest> requestsOf(const std::string& method) const
    {
        std::vector<pilotdeck::test::FakeRestRequest> found;
        for (const auto& request : robot.requests()) {
            if (request.method == method)
                found.push_back(request);
        }
        return found;
    }
    // Prepares the answer to the next dialog and opens nothing itself, so call it before the
    // click. The host is captured by value because the lambda runs after this function has
    // returned.
    void confirmHost(const QString& host)
    {
        prompts->actOnDialog([host](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("lnedtHost")->setText(host);
            return int(QDialog::Accepted);
        });
    }
    // The host query is answered through the event loop, so the agent has no host right after
    // getHostInfo. The wait keeps events running and gives false on a timeout.
    bool waitForHost()
    {
        return QTest::qWaitFor([&] { return controller()->deviceAgent()->hasHost(); }, waitMs);
    }

    test::MetadataFolder catalogue;
    pilotdeck::test::TempFolder folder;
    QString toolFile;
    // Obtained from the controller, not created here. Null means that the wizard did not open the
    // form.
    VexelCfgToolAdvForm* form = nullptr;
};

TEST_F(VexelCfgToolAdvFormTest, the_menu_follows_the_group_index_and_shows_each_page)
{
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Advanced Mode - Vexel Config Tool");
    // The offscreen screen is smaller than the form: it shrinks to the
    // screen. This host has no main window whose frame tells the window
    // manager's before the first show, so the form itself takes the screen.
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_EQ(form->size(), screen.size());
    EXPECT_EQ(form->frameGeometry().topLeft(), screen.topLeft());
    EXPECT_EQ(form->lastHost(), "10.20.30.40");
    // The two fixed pages come first, then the groups by ascending index: Battery with 1, Motion
    // with 5.
    EXPECT_THAT(menuNames(), ElementsAre("LIDAR", "Sensors", "Battery", "Motion"));
    // The stack keeps the metadata order.
    ASSERT_EQ(form->pages().count(), 4);
    EXPECT_EQ(form->pages().widget(2)->objectName(), "cfgPage_Battery");
    EXPECT_EQ(form->pages().currentWidget()->objectName(), "cfgPage_LIDAR");

    // Every entry is clicked twice. The first click must switch the page and leave exactly one
    // button checked; the second must not toggle the button off, as a plain checkable button
    // would.
    for (const auto& entry : form->menuEntries()) {
        SCOPED_TRACE(entry.name.toStdString());
        entry.button->click();
        settle();
        EXPECT_EQ(form->pages().currentWidget()->objectName(), entry.objectName);
        for (const auto& other : form->menuEntries())
            EXPECT_EQ(other.button->isChecked(), other.button == entry.button);
        // The visible page's entry once more stays checked.
        entry.button->click();
        settle();
        EXPECT_TRUE(entry.button->isChecked());
        EXPECT_EQ(form->pages().currentWidget()->objectName(), entry.objectName);
    }
    // An unknown name leaves the current page alone. That page is Motion because it was the last
    // entry clicked in the loop.
    form->selectPage("no such page");
    EXPECT_EQ(form->pages().currentWidget()->objectName(), "cfgPage_Motion");
}

// A 1280 x 1024 screen, which the offscreen platform does not have, holds
// the form at its own size, centred over the main window.
TEST_F(VexelCfgToolAdvFormTest, on_a_1280_by_1024_screen_the_form_keeps_its_size_with_its_frame_inside)
{
    test::ProgramStyleSheet style;
    ASSERT_NE(form, nullptr);
    // A second form on the same controller, built directly so that it keeps its own size instead
    // of the shrunken one of the opened form. Its pages have to be loaded by hand here.
    VexelCfgToolAdvForm own(controller()->shared_from_this());
    own.loadPages();
    EXPECT_EQ(own.size(), QSize(1100, 600));
    // Shown as it is, so its picture is laid out.
    own.show();
    QMainWindow main;
    main.resize(1024, 768);
    main.show();
    const QRect screen(0, 0, 1280, 1024);
    // The main window touches the bottom of the screen, with its centre at 640, 640. A form of
    // 1100 x 600 centred there spans 90 to 1190 across and 340 to 940 down, so it fits without
    // being moved or shrunk.
    const QRect mainFrame(QPoint(128, 256), main.size());
    // The position is calculated for the imagined screen rather than read from the shown window,
    // which sits on the smaller offscreen one.
    const QRect frame = placedFrame(own.size(), mainFrame, screen);
    EXPECT_EQ(frame.size(), own.size());
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_FALSE(test::saveScreenPicture(screen.size(), {{&main, mainFrame}, {&own, frame}},
                                         "secondary_window_vexel_advanced_1280x1024")
                     .empty());
}

TEST_F(VexelCfgToolAdvFormTest, screenshots_of_the_three_kinds_of_page)
{
    // Its own style sheet over the program's, as the program shows it.
    test::ProgramStyleSheet style;
    ASSERT_NE(form, nullptr);
    // The form must be shown before the visibility check further down, since a child of a hidden
    // window reports itself as not visible.
    form->show();
    form->selectPage("LIDAR");
    EXPECT_EQ(page<VexelCfgLidarStkPageWidget>("LIDAR").apertureTable().rowCount(), 3);
    EXPECT_FALSE(test::saveScreenshot(*form, "vexelcfg_advanced_lidar").empty());

    form->selectPage("Sensors");
    auto& sensors = page<VexelCfgSensorsStkPageWidget>("Sensors");
    // All twelve sensors of the list are expected, including the two that have no port on a board.
    ASSERT_EQ(sensors.sensorList().rowCount(), 12);
    // Rows count from zero, so this is the eleventh. The modify button is checked after a row has
    // been selected.
    sensors.sensorList().selectRow(10);
    EXPECT_TRUE(sensors.modifyButton().isVisible());
    EXPECT_FALSE(test::saveScreenshot(*form, "vexelcfg_advanced_sensors").empty());
    EXPECT_THAT(test::unreadableTexts(*form), testing::IsEmpty());

    form->selectPage("Motion");
    EXPECT_FALSE(test::saveScreenshot(*form, "vexelcfg_advanced_group").empty());
}

TEST_F(VexelCfgToolAdvFormTest, upload_with_a_confirmed_host_asks_nothing)
{
    ASSERT_NE(form, nullptr);
    // Confirms the host directly through the agent, bypassing the address dialog, so that the
    // upload finds one already known.
    controller()->deviceAgent()->getHostInfo(nullptr, QString::fromStdString(deviceAddress()), false);
    ASSERT_TRUE(waitForHost());
    form->uploadButton().click();
    // The upload finishes asynchronously. Reading the request straight after the click would find
    // an empty list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf("PUT").size() == 1; }, waitMs));
    // The single entry is the chooser from the constructor, which shows that the upload opened no
    // prompt of its own.
    EXPECT_THAT(prompts->journal(), ElementsAre("open Load from file"));
    EXPECT_EQ(form->lastHost().toStdString(), deviceAddress());
    const Json::Value body = parseJson(requestsOf("PUT")[0].body);
    // Json::Value returns member names sorted, so this order does not depend on how the body was
    // built.
    EXPECT_THAT(body.getMemberNames(), ElementsAre("base", "kairond"));
    const VexelCfgUiHelper& helper = *controller()->uiHelper();
    // Untouched pages write the customized document back as loaded; the merged
    // value of the common layer joins it.
    Json::Value expected = helper.kaironCustomizedCfg;
    // The loaded customized document has no maximum speed; 0.8 comes from the common layer and is
    // added to a copy, leaving the helper's document unchanged.
    expected["motion"]["max_speed"] = 0.8;
    EXPECT_EQ(body["kairond"], expected);
    EXPECT_EQ(body["base"]["user"]["sensor_hub"]["sensor1"]["bumper"], helper.baseUserCfg["sensor_hub"]["sensor1"]["bumper"]);
    EXPECT_EQ(body["base"]["user"]["sensor_hub"]["sensor1"]["droper"], helper.baseUserCfg["sensor_hub"]["sensor1"]["droper"]);
    EXPECT_EQ(body["base"]["user"]["motors"], helper.baseUserCfg["motors"]);
}

TEST_F(VexelCfgToolAdvFormTest, upload_without_a_host_asks_queries_then_uploads)
{
    ASSERT_NE(form, nullptr);
    // An empty address clears the last host and starts nothing.
    confirmHost("  ");
    // The two blanks count as an empty address. The dialog is handled within the click, so the
    // result can be checked at once without waiting.
    form->uploadButton().click();
    EXPECT_EQ(form->lastHost(), "");
    EXPECT_EQ(robot.requestCount(), 0u);

    prompts->actOnDialog([&](QDialog& dialog) {
        auto* host = dialog.findChild<QLineEdit*>("lnedtHost");
        EXPECT_EQ(host->text(), "");  // preset to the last host
        // The blanks around the address must be trimmed: the last host is compared with the bare
        // address below.
        host->setText(QString::fromStdString(" " + deviceAddress() + " "));
        // Shown before the picture is taken so that the dialog is laid out.
        dialog.show();
        EXPECT_FALSE(test::saveScreenshot(dialog, "vexelcfg_host_dialog").empty());
        return int(QDialog::Accepted);
    });
    form->uploadButton().click();
    // One click is enough: confirming the address starts the host query, and the upload follows
    // once the host is known.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf("PUT").size() == 1; }, waitMs));
    EXPECT_EQ(form->lastHost().toStdString(), deviceAddress());
    EXPECT_THAT(prompts->journal(), ElementsAre("open Load from file", "dialog Input Vexel Host Info",
                                                "dialog Input Vexel Host Info"));
    // The first GET is the host query.
    EXPECT_EQ(requestsOf("GET")[0].target, "/?");
    EXPECT_TRUE(parseJson(requestsOf("PUT")[0].body).isMember("kairond"));
}

TEST_F(VexelCfgToolAdvFormTest, reset_asks_first_and_each_failure_asks_for_the_address)
{
    ASSERT_NE(form, nullptr);
    form->resetButton().click();  // unanswered: No
    // This answer serves the second click. The first one had none queued and therefore counted as
    // No.
    prompts->answerBox(QMessageBox::Yes);
    form->resetButton().click();  // no host: the address dialog only
    EXPECT_EQ(robot.requestCount(), 0u);
    // One confirmation for each click. The missing host led to an address dialog, which is kept in
    // the journal and not among the boxes.
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(prompts->boxes()[0].title, "Confirm");
    EXPECT_EQ(prompts->boxes()[0].text,
              "Do you really want to reset all the vexel configurations on target machine?");

    controller()->deviceAgent()->getHostInfo(nullptr, QString::fromStdString(deviceAddress()), false);
    ASSERT_TRUE(waitForHost());
    // Replaces the constructor's successful reply, so that each confirmed reset now fails at the
    // device.
    robot.on("GET", resetTarget, FakeRestRobot::reply(500));
    // The second round shows that a failed reset does not forget the host: the request is sent
    // again although the address dialog after the first failure was left unanswered.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        prompts->answerBox(QMessageBox::Yes);
        form->resetButton().click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The reset without a host already left one such entry, so the count must reach 2
                // after the first failure and 3 after the second.
                return std::count(prompts->journal().begin(), prompts->journal().end(),
                                  "dialog Input Vexel Host Info") == 1 + attempt;
            },
            waitMs));
    }
    // Lets late events arrive before the requests are counted, so that an unwanted extra request
    // would show up.
    settle();
    EXPECT_EQ(requestsOf("GET").size(), 3u);  // the host query and two resets
}

// Qt's own save dialog under the form's style sheet, at home beside the tool file.
TEST_F(VexelCfgToolAdvFormTest, export_opens_qts_save_dialog_with_its_tool_icons_drawn_and_its_columns_whole)
{
    test::ProgramStyleSheet style;
    ASSERT_NE(form, nullptr);
    form->show();
    // A copy of the old value, still valid after the variable is overwritten, and needed to
    // restore it for later tests in this process.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(folder.path()));
    // The scripted prompts would answer without showing a dialog. The real runner takes their
    // place for this one export and the previous one is put back afterwards.
    const auto previous = PromptRunner::install(boost::make_shared<QtPromptRunner>());
    bool shown = false;
    std::vector<std::string> cut;
    std::map<std::string, int> iconWidths;
    QTimer user;
    // The click on export blocks until the modal dialog closes, so the dialog is examined from a
    // timer that fires inside its event loop.
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Ticks before the dialog is up are ignored. The flag also blocks re-entry, since the wait
        // below runs events and lets this timer fire again.
        if (dialog == nullptr || shown) return;
        shown = true;
        // The rows come from worker threads.
        static_cast<void>(QTest::qWaitFor([&] { return test::cutColumns(*dialog).empty(); }, 5000));
        // Measured again after the wait, so that after a timeout the columns still cut are named
        // in the failure.
        cut = test::cutColumns(*dialog);
        iconWidths = test::toolIconWidths(*dialog);
        EXPECT_FALSE(test::saveScreenshot(*dialog, "vexelcfg_export_dialog").empty());
        // Closes the dialog as a cancel, which lets the blocked click return.
        dialog->reject();
    });
    // Must be running before the click, because no code after the click is reached while the
    // dialog is open.
    user.start(10);
    form->exportButton().click();
    PromptRunner::install(previous);
    qputenv("HOME", home);
    EXPECT_TRUE(shown);
    EXPECT_THAT(cut, testing::IsEmpty());
    EXPECT_EQ(iconWidths.size(), 6u);
    for (const auto& [button, width] : iconWidths) EXPECT_GE(width, 12) << button;
}

TEST_F(VexelCfgToolAdvFormTest, export_writes_the_tool_file_and_three_side_files)
{
    ASSERT_NE(form, nullptr);
    const std::string base = folder.path() + "/export/lab";
    boost::filesystem::create_directories(folder.path() + "/export");
    // The extension in capitals is recognised and kept as typed, while the side files replace it
    // with their own: lab.vexel_base_user_cfg and so on.
    prompts->chooseFile({QString::fromStdString(base + ".VEXEL_CFG_DAT"), {}});
    form->exportButton().click();
    EXPECT_TRUE(prompts->boxes().empty());
    VexelCfgToolFile saved;
    ASSERT_EQ(loadVexelToolFile(saved, QString::fromStdString(base + ".VEXEL_CFG_DAT")).toStdString(), "");
    const VexelCfgUiHelper& helper = *controller()->uiHelper();
    EXPECT_EQ(saved.kaironCustomizedCfg["lidar"], helper.kaironCustomizedCfg["lidar"]);
    EXPECT_EQ(saved.kaironCommonCfg, helper.kaironCommonCfg);
    EXPECT_EQ(saved.selectedModelType, 3);
    // The first two side files must match the parts of the tool file just read back; the agent
    // file is compared with the helper's document.
    const std::pair<const char*, Json::Value> sides[] = {{".vexel_base_user_cfg", saved.baseUserCfg},
                                                         {".vexel_kr_custom_cfg", saved.kaironCustomizedCfg},
                                                         {".vexel_agent_custom_cfg", helper.agentCfg}};
    for (const auto& [suffix, expected] : sides) {
        SCOPED_TRACE(suffix);
        QString error;
        Json::Value side;
        ASSERT_TRUE(readJsonFile(error, side, QString::fromStdString(base + suffix)));
        EXPECT_EQ(side, expected);
    }
    // Every number as its shortest text: an aperture's start is "-2.0944", a bumper's x "0.32".
    for (const char* suffix : {".VEXEL_CFG_DAT", ".vexel_base_user_cfg", ".vexel_kr_custom_cfg",
                               ".vexel_agent_custom_cfg"}) {
        const std::string text = pilotdeck::test::readFileBytes(base + suffix);
        EXPECT_THAT(pilotdeck::test::longDecimals(text), testing::IsEmpty()) << suffix << ":\n" << text;
    }
    const std::string kairon = pilotdeck::test::readFileBytes(base + ".vexel_kr_custom_cfg");
    // The line endings follow from the writer sorting the keys: start comes after size and closes
    // its object, so no comma follows, whereas x is followed by y.
    EXPECT_NE(kairon.find("\"start\" : -2.0944\n"), std::string::npos) << kairon;
    EXPECT_NE(kairon.find("\"x\" : 0.32,"), std::string::npos) << kairon;

    // A side file that cannot be written shows its text; the ones before it stay.
    const std::string other = folder.path() + "/second";
    // A folder standing at the path of the side file makes opening it for writing fail, without
    // relying on file permissions.
    boost::filesystem::create_directories(other + ".vexel_kr_custom_cfg");
    // A bare name under the chooser's filter gets the tool file's extension.
    prompts->chooseFile({QString::fromStdString(other), vexelToolFileFilter()});
    form->exportButton().click();
    // The boxes add up over the whole test. The first export raised none, so this is the first,
    // and the tool file's failure below makes it two.
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].title, "Error");
    EXPECT_EQ(prompts->boxes()[0].text,
              QString::fromStdString("failed to save kairon customized config file.\nFile: " + other + ".vexel_kr_custom_cfg"));
    EXPECT_TRUE(prompts->boxes()[0].detailedText.startsWith(QString::fromStdString(other + ".vexel_kr_custom_cfg: ")))
        << prompts->boxes()[0].detailedText.toStdString();
    // These three checks fix the order of writing: tool file, base user file, kairon file, agent
    // file. The failure at the third leaves the first two in place and the fourth unwritten.
    EXPECT_TRUE(boost::filesystem::exists(other + ".vexel_cfg_dat"));
    EXPECT_TRUE(boost::filesystem::exists(other + ".vexel_base_user_cfg"));
    EXPECT_FALSE(boost::filesystem::exists(other + ".vexel_agent_custom_cfg"));

    // A tool file that cannot be written: the same, with its path.
    const std::string third = folder.path() + "/third";
    // The same obstacle, now at the path of the tool file itself.
    boost::filesystem::create_directories(third + ".vexel_cfg_dat");
    prompts->chooseFile({QString::fromStdString(third + ".vexel_cfg_dat"), {}});
    form->exportButton().click();
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(prompts->boxes()[1].text, QString::fromStdString("failed to save to file.\nFile: " + third + ".vexel_cfg_dat"));
    EXPECT_TRUE(prompts->boxes()[1].detailedText.startsWith(QString::fromStdString(third + ".vexel_cfg_dat: ")))
        << prompts->boxes()[1].detailedText.toStdString();
}

// A chooser may hand back a name without the tool file's extension (no filter
// reported): the form adds it, and never cuts the name's own end.
TEST_F(VexelCfgToolAdvFormTest, export_adds_the_extension_only_where_it_is_missing)
{
    ASSERT_NE(form, nullptr);
    struct Row {
        const char* chosen;
        const char* toolFile;
        const char* sideBase;
    };
    // The first row gets the extension added. In the second, .json is treated as part of the name
    // and survives in the side files too, as in lab.json.vexel_kr_custom_cfg. The third already
    // has the extension in mixed case, so the tool file keeps its name and the side files start
    // from lab.
    const Row rows[] = {
        {"lab", "lab.vexel_cfg_dat", "lab"},
        {"lab.json", "lab.json.vexel_cfg_dat", "lab.json"},
        {"lab.Vexel_Cfg_Dat", "lab.Vexel_Cfg_Dat", "lab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chosen);
        // A fresh folder for each row. The first and third rows share the side file names, so in
        // one folder the files of the first would satisfy the checks of the third.
        pilotdeck::test::TempFolder into;
        const std::string at = into.path() + "/";
        prompts->chooseFile({QString::fromStdString(at + row.chosen), {}});
        form->exportButton().click();
        EXPECT_TRUE(prompts->boxes().empty());
        VexelCfgToolFile saved;
        // Loading the file proves more than its presence: the export under the expected name must
        // be a readable tool file.
        EXPECT_EQ(loadVexelToolFile(saved, QString::fromStdString(at + row.toolFile)).toStdString(), "");
        for (const char* side : {".vexel_base_user_cfg", ".vexel_kr_custom_cfg", ".vexel_agent_custom_cfg"})
            EXPECT_TRUE(boost::filesystem::exists(at + row.sideBase + side)) << side;
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
