// The scan view's widget side offscreen, with a scripted lidar: the range
// table and its button text, the buttons per status, the scan-mode choice,
// the labels, and the scene's menu.
#include "framegrabber/scan/lidar_data_notifier.h"
#include "framegrabber/scanview/scan_view_widget.h"

#include "../panel/scripted_lidar.h"

#include "host_api/widgets/elided_label.h"
#include "support/app/box_picture.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/test_executable.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QTranslator>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using pilotdeck::test::ScriptedLidar;
using testing::ElementsAre;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::LidarDataNotifier;
using vemo::kairon::pilot_deck::ScanViewWidget;
using vemo::kairon::pilot_deck::test::ScriptedPromptRunner;

// Builds a scripted lidar with three modes listed in the id order 2, 0, 1, so a lookup by list
// position picks the wrong mode and is noticed. Tests change further fields before they build a
// view on it.
boost::shared_ptr<ScriptedLidar> lidarWithModes(int status = ILidar::statusDisconnected)
{
    auto lidar = boost::make_shared<ScriptedLidar>();
    lidar->status = status;
    // Ids are not list positions.
    lidar->modes = {{2, 63.0f, 12, 0x82, "Sensitivity"}, {0, 250.0f, 12, 0x81, "Standard"},
                    {1, 125.0f, 12, 0x82, "Express"}};
    return lidar;
}

// Flattens a menu into its visible texts in order: separators are dropped, and a checked action
// gets " *" at its end. One ElementsAre therefore checks texts, order and check marks together, as
// in "Express *".
std::vector<std::string> menuTexts(QMenu& menu)
{
    std::vector<std::string> texts;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) texts.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
    }
    return texts;
}

TEST(ScanViewWidget, opens_at_the_typical_range_capped_at_25_metres_and_each_range_action_sets_its_range)
{
    // Typical range and the button text it must open with: 40 is cut to 25, while 16 and 0.5 pass
    // unchanged, the latter keeping its fraction.
    const std::pair<float, const char*> openings[] = {{16, "16 Meters"}, {40, "25 Meters"}, {0.5f, "0.5 Meters"}};
    for (const auto& [typical, text] : openings) {
        SCOPED_TRACE(text);
        const auto lidar = lidarWithModes();
        lidar->typicalRange = typical;
        ScanViewWidget view(nullptr, lidar);
        EXPECT_EQ(view.rangeButton()->text(), text);
    }

    const auto lidar = lidarWithModes();
    lidar->typicalRange = 16;
    ScanViewWidget view(nullptr, lidar);
    // The spy is attached after construction, so it records just what the triggered actions emit.
    QSignalSpy ranges(view.notifier(), &LidarDataNotifier::setRange);
    std::vector<std::string> names;
    for (QAction* action : view.rangeActions()) {
        names.push_back(action->text().toStdString());
        action->trigger();
    }
    EXPECT_THAT(names, ElementsAre("6 Meters", "10 Meters", "16 Meters", "35 Meters", "Max Range", "Typical Range"));
    std::vector<float> values;
    // The signal carries millimetres while the texts speak of metres: "6 Meters" gives 6000 and
    // "Max Range" gives 100000. "Typical Range" repeats the lidar's own 16 as 16000.
    for (const QList<QVariant>& emitted : ranges) values.push_back(emitted.at(0).toFloat());
    EXPECT_THAT(values, ElementsAre(6000, 10000, 16000, 35000, 100000, 16000));
    // Index 4 is "Max Range". The button then shows the distance it stands for, "100 Meters", and
    // not the name of the action.
    view.rangeActions().at(4)->trigger();
    EXPECT_EQ(view.rangeButton()->text(), "100 Meters");
}

// Steps one view through the statuses in sequence, so a button must also switch back when the
// status changes. The status 7 row stands for a value outside the named ones, which leaves the
// five buttons disabled, just as a lost link does.
TEST(ScanViewWidget, buttons_follow_the_status)
{
    // Reset, Dump, Stop, Start, scan mode.
    const std::tuple<int, std::array<bool, 5>> rows[] = {
        {ILidar::statusDisconnected, {false, false, false, true, true}},
        {ILidar::statusLinkLost, {false, false, false, false, false}},
        {ILidar::statusConnected, {true, false, false, true, true}},
        {ILidar::statusScanning, {true, true, true, false, false}},
        {ILidar::statusScanStopped, {true, false, false, true, true}},
        {7, {false, false, false, false, false}},
    };
    const auto lidar = lidarWithModes();
    ScanViewWidget view(nullptr, lidar);
    for (const auto& [status, enabled] : rows) {
        SCOPED_TRACE(status);
        lidar->setStatus(status);
        // Lets queued deliveries run first, so the buttons are read after the view has had its
        // chance to react to the new status.
        QApplication::processEvents();
        const std::array<bool, 5> shown = {view.button("Reset Device")->isEnabled(),
                                           view.button("Dump Data")->isEnabled(),
                                           view.button("Stop Scan")->isEnabled(),
                                           view.button("Start Scan")->isEnabled(),
                                           view.scanModeButton()->isEnabled()};
        EXPECT_EQ(shown, enabled);
    }
}

TEST(ScanViewWidget, the_mode_is_named_by_its_id_and_choosing_one_connects_and_scans)
{
    const auto lidar = lidarWithModes();
    // The value is a mode id. Id 2 is "Sensitivity", the first entry; taken as a list position it
    // would give "Express".
    lidar->currentMode = 2;
    ScanViewWidget view(nullptr, lidar);
    EXPECT_EQ(view.scanModeButton()->text(), "Sensitivity");
    EXPECT_EQ(view.scanModeName(5), "") << "no mode has id 5";
    EXPECT_THAT(menuTexts(*view.scanModeButton()->menu()), ElementsAre("Sensitivity *", "Standard", "Express"));

    // The 1 selects by mode id and not by menu position: it picks "Express", the third entry,
    // where position 1 would be "Standard". The journal shows the order that follows: set the
    // mode, connect, then start the scan.
    view.scanModeActions().at(1)->trigger();
    EXPECT_THAT(lidar->journal, ElementsAre("setScanMode 1", "connect", "startScan"));
    EXPECT_EQ(view.scanModeButton()->text(), "Express");
    EXPECT_THAT(menuTexts(*view.scanModeButton()->menu()), ElementsAre("Sensitivity", "Standard", "Express *"));

    // With an empty mode list the view still has to open, with no text on its mode button.
    const auto modeless = boost::make_shared<ScriptedLidar>();
    ScanViewWidget empty(nullptr, modeless);
    EXPECT_EQ(empty.scanModeButton()->text(), "");
}

TEST(ScanViewWidget, start_stop_and_reset_drive_the_lidar)
{
    ScriptedPromptRunner::Scope prompts;
    const auto lidar = lidarWithModes();
    ScanViewWidget view(nullptr, lidar);
    // The lidar is still disconnected here, so the reset ends before the question is put. The
    // prompt journal is checked at once, before later calls add to it.
    view.onReset_();
    EXPECT_TRUE(prompts->journal().empty()) << "a disconnected lidar is not asked to reset";
    view.onStartScan_();
    view.onStopScan_();
    // The answer has to be scripted before the call that opens the box. Cancel and Ok each lead to
    // one question, but just the Ok reaches the lidar, so two boxes stand against a single "reset"
    // in the journal.
    prompts->answerBox(QMessageBox::Cancel);
    view.onReset_();
    prompts->answerBox(QMessageBox::Ok);
    view.onReset_();
    EXPECT_THAT(lidar->journal, ElementsAre("connect", "startScan", "stopScan", "reset"));
    // The view may fill the screen: the question names the lidar it reboots.
    EXPECT_THAT(prompts->journal(), ElementsAre("box Are you sure?: The device will reboot\nLidar: 127.0.0.1:20108",
                                                "box Are you sure?: The device will reboot\nLidar: 127.0.0.1:20108"));
}

TEST(ScanViewWidget, under_chinese_the_reboot_question_names_the_lidar)
{
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QString::fromStdString(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS)) +
                             "/pilotdeck.plugin.framegrabber/res/lang/plugin_zh.qm"));
    // Installed before the view is built, so texts translated during construction and those
    // translated when the question opens both come out in Chinese.
    QCoreApplication::installTranslator(&chinese);
    ScriptedPromptRunner::Scope prompts;
    const auto lidar = lidarWithModes();
    {
        ScanViewWidget view(nullptr, lidar);
        // Starting a scan connects the lidar first; while it is disconnected, onReset_ would
        // return without a question.
        view.onStartScan_();
        prompts->answerBox(QMessageBox::Cancel);
        view.onReset_();
    }
    // The view is gone by now. The checks below read the recorded box from the prompt runner,
    // which outlives the view.
    QCoreApplication::removeTranslator(&chinese);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const auto& box = prompts->boxes()[0];
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(box.title.toStdString(), "确定吗？");
    EXPECT_EQ(box.text.toStdString(), "设备将重新启动\n雷达：127.0.0.1:20108");
    EXPECT_EQ(box.buttonTexts.at(QMessageBox::Ok).toStdString(), "确认");
    EXPECT_THAT(lidar->journal, ElementsAre("connect", "startScan")) << "a cancelled reboot resets nothing";
    EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveBoxPicture(box, "scan_view_reboot_question_zh").empty());
}

TEST(ScanViewWidget, title_and_labels)
{
    const auto lidar = lidarWithModes();
    {
        ScanViewWidget view(nullptr, lidar);
        // The title carries just "ABCDEF", the last six characters of the serial number, while the
        // label below shows the serial number whole.
        EXPECT_EQ(view.windowTitle(), "Scan View - ABCDEF-A2R4-127.0.0.1:20108");
        EXPECT_EQ(view.serialNumberLabel()->fullText(), "SN:0123456789ABCDEF");
        EXPECT_EQ(view.macAddressLabel(), nullptr) << "no MAC text, no MAC label";
        EXPECT_FALSE(view.windowIcon().isNull()) << "the A2 picture";
    }
    lidar->macAddress = "00:11:22:33:44:55";
    // Uses a fresh view on the same lidar, now with a MAC text, so the label is present from
    // construction.
    ScanViewWidget view(nullptr, lidar);
    ASSERT_NE(view.macAddressLabel(), nullptr);
    EXPECT_EQ(view.macAddressLabel()->text(), "MAC Address:00:11:22:33:44:55");
}

TEST(ScanViewWidget, the_scene_menu_offers_full_screen_only_to_a_window_and_is_reported_on_close)
{
    const auto lidar = lidarWithModes();
    QWidget tabs;
    auto* view = new ScanViewWidget(nullptr, lidar);
    // As a child of another widget the view is not a window, which is the case where "Toggle Full
    // Screen" must be missing.
    view->setParent(&tabs);
    // The caller owns the menu that buildSceneMenu() returns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<QMenu> menu(view->buildSceneMenu());
    EXPECT_EQ(menu->title(), "ScanView");
    EXPECT_THAT(menuTexts(*menu), ElementsAre("6 Meters", "10 Meters", "16 Meters", "35 Meters", "Max Range",
                                              "Typical Range", "Reset Scan Center", "Show Laser Beam"));
    // Switches the laser beam on; the next menu has to show this as a check mark.
    view->onShowLaserBeam_();
    // Turns the view into a top-level window and takes it away from tabs. From here tabs no longer
    // deletes it, so the test has to.
    view->setParent(nullptr);
    menu.reset(view->buildSceneMenu());
    EXPECT_THAT(menuTexts(*menu), ElementsAre("6 Meters", "10 Meters", "16 Meters", "35 Meters", "Max Range",
                                              "Typical Range", "Reset Scan Center", "Show Laser Beam *",
                                              "Toggle Full Screen"));
    menu.reset();

    // Closing reports the removal once and destruction reports it again. A receiver of
    // scanViewRemoved must therefore cope with two signals for one view.
    QSignalSpy removed(view, &ScanViewWidget::scanViewRemoved);
    view->close();
    EXPECT_EQ(removed.count(), 1);
    delete view;
    EXPECT_EQ(removed.count(), 2);
}

} // namespace
