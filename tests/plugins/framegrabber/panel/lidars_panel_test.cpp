// The lidars panel offscreen: status texts and colours, display names and
// pictures, rows per lidar, the entry's menu per status and its actions, one
// scan tab per lidar, a manual connection to the simulated lidar, the words of
// each way a connect fails (a refused serial port and an unreachable address
// in Chinese, with pictures), and a screenshot with a lidar on the fake lidar
// scanning.
#include "framegrabber/dialogs/manual_connect_lidar_dlg.h"
#include "framegrabber/ipconfig/lidar_ip_config_dlg.h"
#include "framegrabber/lidar/lidar_model.h"
#include "framegrabber/dialogs/tcp_server_widget.h"
#include "framegrabber/panel/lidar_entry_view.h"
#include "framegrabber/panel/lidar_status_look.h"
#include "framegrabber/panel/lidars_widget.h"
#include "framegrabber/motor/set_lidar_freq_widget.h"
#include "framegrabber/scanview/scan_view_widget.h"
#include "framegrabber/plugin/frame_grabber_plugin.h"

#include "scripted_lidar.h"

#include "../lidar/lidar_test_helpers.h"

#include "context/application_context.h"
#include "support/app/fake_config_manager.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/cut_texts.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/fake_lidar/fake_lidar.h"
#include "support/fake_lidar/fake_lidar_models.h"
#include "support/fake_lidar/simulated_lidar.h"
#include "support/fake_robot.h"
#include "support/network_cut_off.h"
#include "support/permissions_enforced.h"
#include "support/socat_pty_pair.h"
#include "support/test_executable.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using pilotdeck::test::ScriptedLidar;
using testing::ElementsAre;
using vemo::kairon::pilot_deck::FrameGrabberPlugin;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::LidarEntryView;
using vemo::kairon::pilot_deck::LidarPtr;
using vemo::kairon::pilot_deck::LidarsWidget;
using vemo::kairon::pilot_deck::test::ScriptedPromptRunner;

// Exercises the lidars panel from single labels up to whole connects. The small tests hand
// scripted lidars straight to a panel and read back the row, the entry's menu, the lidar's journal
// of calls and the prompts shown. The larger ones start a plugin on a fake host, build the panel
// in an inner block so that it is gone before finalize, and then let the plugin's manager connect
// to fake, simulated or missing peers. Dialogs and message boxes never wait for a person: a
// scripted prompt runner answers them and records them in order.
std::vector<std::string> actionTexts(QMenu& menu)
{
    std::vector<std::string> texts;
    for (QAction* action : menu.actions()) {
        // A submenu stands in brackets and tells whether the menu itself is enabled, so the
        // expected lists below show both the order and what can be chosen.
        if (action->menu()) texts.push_back("[" + action->text().toStdString() +
                                            (action->menu()->isEnabled() ? "]" : " disabled]"));
        else if (!action->isSeparator()) texts.push_back(action->text().toStdString());
    }
    return texts;
}

boost::shared_ptr<ScriptedLidar> scriptedLidar(int status = ILidar::statusDisconnected)
{
    auto lidar = boost::make_shared<ScriptedLidar>();
    lidar->status = status;
    // Out of order on purpose, and with id 2 twice: the entry's menu sorts by id into Standard,
    // Express, Sensitivity and leaves out the later mode of the same id.
    lidar->modes = {{2, 63.0f, 12, 0x82, "Sensitivity"}, {0, 250.0f, 12, 0x81, "Standard"},
                    {2, 0, 0, 0, "Duplicate"}, {1, 125.0f, 12, 0x82, "Express"}};
    return lidar;
}

class LidarsPanelTest : public testing::Test {
protected:
    // Never initialized, so these tests do without a host or services. It is declared before the
    // panel that takes it, so the panel is destroyed first.
    boost::shared_ptr<FrameGrabberPlugin> plugin = boost::make_shared<FrameGrabberPlugin>();
    LidarsWidget panel{plugin, nullptr};
};

TEST(LidarStatusLook, texts_and_colours_per_status)
{
    using vemo::kairon::pilot_deck::statusLook;
    // 9 lies outside the listed statuses and must look like 1, so an unexpected value still gets a
    // text and a colour.
    const std::tuple<int, const char*, const char*> rows[] = {
        {0, "Disconnect", "QLabel { color: #696969; }"}, {1, "Unknown", "QLabel { color: #696969; }"},
        {2, "Connected", "QLabel { color: white; }"},    {3, "Scanning", "QLabel { color: #61DE67; }"},
        {4, "Stopped", "QLabel { color: white; }"},      {9, "Unknown", "QLabel { color: #696969; }"},
    };
    for (const auto& [status, text, style] : rows) {
        SCOPED_TRACE(status);
        EXPECT_EQ(statusLook(status).text, text);
        EXPECT_EQ(statusLook(status).styleSheet, style);
    }
}

TEST(LidarStatusLook, display_names_and_pictures)
{
    using vemo::kairon::pilot_deck::lidarAvatarPath;
    using vemo::kairon::pilot_deck::lidarDisplayName;
    // The bracketed number is cut from the model. The next line shows outer spaces trimmed and a
    // double space inside made one, and an empty model still leaves the dash.
    EXPECT_EQ(lidarDisplayName("A2R4 (34)", "ttyUSB0"), "A2R4-ttyUSB0");
    EXPECT_EQ(lidarDisplayName("  TX200  mapping ", "A1B2C3"), "TX200 mapping-A1B2C3");
    EXPECT_EQ(lidarDisplayName("", "usb:1,4"), "-usb:1,4");
    // The model's first two characters choose the picture: "A2R4 (34)" takes A2. A family without
    // one, such as D7, gives an empty path.
    EXPECT_EQ(lidarAvatarPath("A2R4 (34)"), ":/Lidars/res/lidars/A2.png");
    EXPECT_EQ(lidarAvatarPath("C1R0 (65)"), ":/Lidars/res/lidars/C1.png");
    EXPECT_EQ(lidarAvatarPath("D7R1 (1)"), "");
    EXPECT_EQ(lidarAvatarPath(""), "");
    // The host's pictures of the eight families.
    for (const char* model : {"A1", "A2", "A3", "B1", "B2", "C1", "TX", "TR"}) {
        SCOPED_TRACE(model);
        // A pixmap is null when its path leads to no readable picture, so this checks the resource
        // itself and not just the path's wording.
        EXPECT_FALSE(QPixmap(lidarAvatarPath(model)).isNull());
    }
}

TEST_F(LidarsPanelTest, one_row_per_lidar_and_the_newest_is_current)
{
    const auto first = scriptedLidar();
    const auto second = scriptedLidar(ILidar::statusScanning);
    panel.onLidarAdded(first);
    // Adding the same lidar again must not make a second row.
    panel.onLidarAdded(first);
    EXPECT_EQ(panel.topLevelItemCount(), 1);
    panel.onLidarAdded(second);
    ASSERT_EQ(panel.topLevelItemCount(), 2);
    EXPECT_EQ(panel.currentItem(), panel.rowOf(second));
    LidarEntryView* entry = panel.entryOf(panel.rowOf(second));
    ASSERT_NE(entry, nullptr);
    // Both parts are the scripted lidar's own defaults, as scriptedLidar() sets neither model nor
    // name.
    EXPECT_EQ(entry->displayName(), "A2R4-127.0.0.1:20108");
    EXPECT_EQ(entry->statusLabel()->text(), "Scanning");
    EXPECT_EQ(entry->nameLabel()->styleSheet(), "QLabel { color: #61DE67; }");

    panel.onLidarRemoved(first);
    EXPECT_EQ(panel.topLevelItemCount(), 1);
    // A removed lidar has no row, so rowOf gives null, and a caller has to expect that.
    EXPECT_EQ(panel.rowOf(first), nullptr);
}

TEST_F(LidarsPanelTest, the_entry_menu_follows_the_status)
{
    const auto lidar = scriptedLidar();
    panel.onLidarAdded(lidar);
    LidarEntryView* entry = panel.entryOf(panel.rowOf(lidar));
    // Adding a lidar connects it, so the status is put back to get the menu of a disconnected one.
    lidar->setStatus(ILidar::statusDisconnected);
    // The caller owns the menu. It shows the status at the time of building, which is why it is
    // built anew after each change below.
    std::unique_ptr<QMenu> menu(entry->buildMenu());
    EXPECT_THAT(actionTexts(*menu), ElementsAre("Scan", "[Select Scan Mode]"));
    // The scan modes are the entry menu's last action, and the tests reach them by that place.
    QMenu* modes = menu->actions().last()->menu();
    std::vector<std::string> modeTexts;
    for (QAction* action : modes->actions())
        modeTexts.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
    EXPECT_THAT(modeTexts, ElementsAre("Standard *", "Express", "Sensitivity"));

    lidar->setStatus(ILidar::statusScanning);
    menu.reset(entry->buildMenu());
    // While scanning the mode cannot be changed: the submenu stays in the menu, but disabled.
    EXPECT_THAT(actionTexts(*menu),
                ElementsAre("Disconnect", "Stop", "Reset", "Device Info Report...", "[Select Scan Mode disabled]"));
    lidar->setStatus(ILidar::statusScanStopped);
    menu.reset(entry->buildMenu());
    EXPECT_THAT(actionTexts(*menu),
                ElementsAre("Disconnect", "Scan", "Reset", "Device Info Report...", "[Select Scan Mode]"));
}

TEST_F(LidarsPanelTest, actions_drive_the_lidar)
{
    // While this lives, prompts are answered by script and written to its journal.
    ScriptedPromptRunner::Scope prompts;
    const auto lidar = scriptedLidar();
    panel.onLidarAdded(lidar);
    LidarEntryView* entry = panel.entryOf(panel.rowOf(lidar));
    EXPECT_THAT(lidar->journal, ElementsAre("connect")) << "an added lidar is connected";
    EXPECT_EQ(entry->scanViews().size(), 1u) << "and its scan view opens";
    // Adding the lidar connected it. It is disconnected for the refused reset below, and the
    // journal cleared of both calls.
    lidar->disconnect();
    lidar->journal.clear();

    entry->onReset_();
    EXPECT_TRUE(prompts->journal().empty()) << "a disconnected lidar is not asked to reset";

    std::unique_ptr<QMenu> menu(entry->buildMenu());
    QMenu* modes = menu->actions().last()->menu();
    // Index 1 in the sorted menu is Express, whose id is 1 as well. Choosing a mode on a
    // disconnected lidar sets it first, then connects, then scans.
    modes->actions().at(1)->trigger();
    EXPECT_THAT(lidar->journal, ElementsAre("setScanMode 1", "connect", "startScan"));
    // The label follows the lidar's status through the event queue, so the queue is run before it
    // is read.
    QApplication::processEvents();
    EXPECT_EQ(entry->statusLabel()->text(), "Scanning");

    lidar->journal.clear();
    // The answer is laid ready before the action that asks. Cancel and Ok both show the box, but
    // the lidar's journal gets one "reset", from the Ok.
    prompts->answerBox(QMessageBox::Cancel);
    entry->onReset_();
    prompts->answerBox(QMessageBox::Ok);
    entry->onReset_();
    EXPECT_THAT(prompts->journal(), ElementsAre("box Are you sure?: The device will reboot",
                                                "box Are you sure?: The device will reboot"));
    EXPECT_THAT(lidar->journal, ElementsAre("reset"));

    lidar->journal.clear();
    entry->onStop_();
    entry->onDisconnect_();
    // The line before disconnected the lidar, so a scan has to connect again first; hence
    // "connect" ahead of "startScan" in the journal.
    entry->onScan_();
    EXPECT_THAT(lidar->journal, ElementsAre("stopScan", "disconnect", "connect", "startScan"));

    // The entry owns a "Connect" action though no menu offers it.
    const auto owned = entry->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    const auto connect =
        std::find_if(owned.begin(), owned.end(), [](QAction* action) { return action->text() == "Connect"; });
    ASSERT_NE(connect, owned.end());
    // The scan left the lidar connected. It is disconnected so that the action has something to
    // do, and the journal cleared so that its one call stands alone.
    entry->onDisconnect_();
    lidar->journal.clear();
    (*connect)->trigger();
    EXPECT_THAT(lidar->journal, ElementsAre("connect"));
    EXPECT_EQ(entry->statusLabel()->text(), "Connected");
}

TEST_F(LidarsPanelTest, motor_power_needs_motor_control_and_a_scan_and_toggles_its_widget)
{
    ScriptedPromptRunner::Scope prompts;
    const auto lidar = scriptedLidar(ILidar::statusScanStopped);
    panel.onLidarAdded(lidar);
    LidarEntryView* entry = panel.entryOf(panel.rowOf(lidar));
    entry->toolButton("Set Motor Power")->click();
    EXPECT_EQ(entry->motorWidget(), nullptr) << "not scanning: nothing";

    lidar->setStatus(ILidar::statusScanning);
    entry->toolButton("Set Motor Power")->click();
    ASSERT_NE(entry->motorWidget(), nullptr);
    EXPECT_TRUE(entry->motorWidget()->isVisibleTo(entry));
    EXPECT_EQ(entry->motorWidget()->minimumHeight(), 200);
    // The second click hides the widget and does not delete it, so motorWidget() can still be
    // asked whether it is visible.
    entry->toolButton("Set Motor Power")->click();
    EXPECT_FALSE(entry->motorWidget()->isVisibleTo(entry));
    // A lidar that is not scanning is passed over in silence; only missing motor control, below,
    // is told in a box.
    EXPECT_TRUE(prompts->journal().empty());

    lidar->motorControl = false;
    entry->toolButton("Set Motor Power")->click();
    EXPECT_THAT(prompts->journal(),
                ElementsAre("box Warning: The device is not supported to set motor power. Lidar: A2R4-127.0.0.1:20108"));
}

TEST(LidarsPanelScanViews, a_lidar_has_one_scan_tab_which_the_magnifier_and_an_existing_lidar_bring_forward)
{
    const auto context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto main = boost::make_shared<vemo::kairon::pilot_deck::test::FakePilotDeckMain>();
    // Added before the plugin is initialized. It stands in for the main window and records each
    // tab opened or brought forward.
    context->addService(main);
    const auto host = boost::make_shared<vemo::kairon::pilot_deck::test::FakePluginHost>(context);
    const auto plugin = boost::make_shared<FrameGrabberPlugin>();
    ASSERT_TRUE(plugin->initialize(host));
    {
        // The block ends the panel's life before finalize, while the plugin it works with still
        // stands.
        LidarsWidget panel(plugin, nullptr);
        const auto lidar = scriptedLidar();
        panel.onLidarAdded(lidar);
        LidarEntryView* entry = panel.entryOf(panel.rowOf(lidar));
        EXPECT_EQ(panel.currentItem(), panel.rowOf(lidar));
        EXPECT_TRUE(entry->toolStrip()->isVisibleTo(entry));
        ASSERT_EQ(entry->scanViews().size(), 1u);
        const auto first = entry->scanViews().front();
        entry->toolButton("Peer Scan")->click();
        entry->toolButton("Peer Scan")->click();
        EXPECT_THAT(entry->scanViews(), ElementsAre(first)) << "the magnifier opened a second tab";
        // The one tab is from adding the lidar. Each click on the magnifier afterwards brought
        // that tab forward, which the two entries below show.
        EXPECT_THAT(main->journalOf("addWorkspaceTab"), testing::SizeIs(1));
        EXPECT_THAT(main->journalOf("setCurrentWorkspaceTab"),
                    ElementsAre("setCurrentWorkspaceTab A2R4-127.0.0.1:20108",
                                "setCurrentWorkspaceTab A2R4-127.0.0.1:20108"));

        QTest::mouseDClick(entry, Qt::LeftButton);
        // Emitted by hand in the manager's place. A name that is no row's must bring nothing
        // forward; the lidar's own name must.
        emit plugin->getLidarManager()->lidarExist("another:1");
        emit plugin->getLidarManager()->lidarExist(lidar->getName());
        QApplication::processEvents();
        // Two clicks, one double-click and one notice for this lidar's name make four; the notice
        // for "another:1" adds none.
        EXPECT_THAT(main->journalOf("setCurrentWorkspaceTab"), testing::SizeIs(4));
        EXPECT_THAT(main->journalOf("addWorkspaceTab"), testing::SizeIs(1));

        // Its tab closed, the magnifier opens it again.
        delete first;
        // The entry has to notice that its view was destroyed, or it would keep a pointer to a
        // deleted widget and bring that forward.
        EXPECT_TRUE(entry->scanViews().empty());
        entry->toolButton("Peer Scan")->click();
        EXPECT_EQ(entry->scanViews().size(), 1u);
        // One tab from adding the lidar and one from opening it again.
        EXPECT_THAT(main->journalOf("addWorkspaceTab"), testing::SizeIs(2));
        // The plugin's own list has dropped the deleted view too, and holds just the new one.
        EXPECT_EQ(plugin->trackedWindows().size(), 1u);
    }
    plugin->finalize();
    EXPECT_TRUE(plugin->trackedWindows().empty()) << "finalize deletes the views the workspace still holds";
    context->removeAllServices();
}

TEST(LidarsPanelMenu, the_panel_menu_adds_lidars_and_failures_are_reported)
{
    const auto context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto host = boost::make_shared<vemo::kairon::pilot_deck::test::FakePluginHost>(context);
    const auto plugin = boost::make_shared<FrameGrabberPlugin>();
    ASSERT_TRUE(plugin->initialize(host));
    {
        LidarsWidget panel(plugin, nullptr);
        // As with an entry's menu, the caller owns what buildMenu returns.
        std::unique_ptr<QMenu> menu(panel.buildMenu());
        EXPECT_EQ(menu->title(), "Lidars");
        EXPECT_THAT(actionTexts(*menu), ElementsAre("Manual Connnect to Lidar...", "Auto Discovery to Lidar..."));

        ScriptedPromptRunner::Scope prompts;
        // A rejected dialog must end there: in the journal it leaves its own line and no box.
        prompts->answerDialog(QDialog::Rejected);
        panel.onManualConnected();
        // Accepted untouched: the first device, which is no port of the listing.
        prompts->answerDialog(QDialog::Accepted);
        panel.onManualConnected();
        EXPECT_THAT(prompts->journal(),
                    ElementsAre("dialog Connect Lidar", "dialog Connect Lidar",
                                "box Error: The device could not be connected.\nThere is no serial port ."));
        // "USB:3" has a bus and no address, so it fails on its form before any device is looked
        // for.
        EXPECT_FALSE(panel.connectLidar(ILidar::linkUsb, "USB:3", 0));
        EXPECT_FALSE(panel.connectLidar(ILidar::linkTcp, "127.0.0.1", pilotdeck::test::FakeRobot::unusedPort()));
        // No failed connect, by whatever kind of link, may leave a row behind.
        EXPECT_EQ(panel.topLevelItemCount(), 0);
    }
    plugin->finalize();
    context->removeAllServices();
}

// Every connect that fails keeps the box's own sentence and says after it,
// naming the lidar, what happened; the system's own words are the details.
TEST(LidarsPanelConnectFailures, each_says_which_lidar_and_what_happened)
{
    using vemo::kairon::pilot_deck::test::FakeConfigManager;
    const auto closing = pilotdeck::test::FakeLidar::onTcp();
    // Takes the connection and drops it, where the silent fake keeps it and says nothing. The two
    // must be told in different words.
    closing->setClosingAtOnce(true);
    const auto silent = pilotdeck::test::FakeLidar::onTcp();
    silent->setSilent(true);
    const uint16_t unused = pilotdeck::test::FakeRobot::unusedPort();
    const auto context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto config = boost::make_shared<FakeConfigManager>();
    // Listed, but no such device.
    config->setValue(FrameGrabberPlugin::extraSerialPortsKey, QString("pilotdeck-no-such-tty"));
    // The settings have to be there when the plugin is initialized on this context.
    context->addService(config);
    const auto host = boost::make_shared<vemo::kairon::pilot_deck::test::FakePluginHost>(context);
    const auto plugin = boost::make_shared<FrameGrabberPlugin>();
    ASSERT_TRUE(plugin->initialize(host));
    {
        LidarsWidget panel(plugin, nullptr);
        const QString u = QString::number(unused);
        const QString c = QString::number(closing->port());
        const QString q = QString::number(silent->port());
        // One connect as the panel is asked for it, with the words its box must show. `type`,
        // `address` and `port` go to connectOrReport as they are.
        struct Row {
            int type;
            QString address;
            int port;
            // A loaded machine gets the lidar's answers late; only the silent one is waited for briefly.
            bool patient;
            QString reason;
            // Null: not looked at (a peer's close may come as a reset).
            boost::optional<QString> details;
        };
        // The same unused port gives two reasons: TCP is refused at once, while UDP has no
        // handshake, so just the missing answer tells. For USB, a malformed address is told apart
        // from a well-formed one with no device. For serial ports, an unlisted name has no
        // details, because nothing was opened, while the listed one without a device brings the
        // system's error.
        const Row rows[] = {
            {ILidar::linkTcp, "127.0.0.1", unused, true, "Nothing listens at 127.0.0.1:" + u + ".",
             "127.0.0.1:" + u + ": Connection refused"},
            {ILidar::linkTcp, "127.0.0.1", closing->port(), true, "127.0.0.1:" + c + " closed the connection.",
             boost::none},
            {ILidar::linkTcp, "127.0.0.1", silent->port(), false, "No lidar at 127.0.0.1:" + q + " answered in time.",
             "127.0.0.1:" + q + ": no device information answered"},
            {ILidar::linkUdp, "127.0.0.1", unused, false, "No lidar at 127.0.0.1:" + u + " answered in time.",
             "127.0.0.1:" + u + ": no device information answered"},
            {ILidar::linkTcp, "lidar.local", 20108, true,
             "lidar.local:20108 is not an IPv4 address with a port from 1 to 65535.", QString()},
            {ILidar::linkUdp, "127.0.0.1", 0, true, "127.0.0.1:0 is not an IPv4 address with a port from 1 to 65535.",
             QString()},
            {ILidar::linkUsb, "USB:3", 0, true, "USB:3 is not a USB address of the form USB:bus,address.", QString()},
            {ILidar::linkUsb, "USB:250,250", 0, true, "There is no USB lidar at USB:250,250.", QString()},
            {ILidar::linkSerial, "ttyPILOTDECK9", 0, true, "There is no serial port ttyPILOTDECK9.", QString()},
            {ILidar::linkSerial, "pilotdeck-no-such-tty", 0, true, "There is no serial port pilotdeck-no-such-tty.",
             QString("pilotdeck-no-such-tty: No such file or directory")},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.reason.toStdString());
            // Set before each connect, since it holds for links opened later. With zero the
            // lidar's own time-out decides, which keeps the rows that wait for silence short.
            plugin->getLidarManager()->setLeastAnswerWait(
                row.patient ? std::chrono::milliseconds(pilotdeck::test::patientAnswerWait) : std::chrono::milliseconds(0));
            // A new scope for each row, so its boxes are this row's alone.
            ScriptedPromptRunner::Scope prompts;
            panel.connectOrReport(row.type, row.address, row.port);
            // A TCP peer's verdict may come after the probe.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); },
                                        pilotdeck::test::verdictDeadline.count()));
            // Once the first box is there, the queue is run again, so that a second box for the
            // same failure would break the count of one.
            QCoreApplication::processEvents();
            ASSERT_EQ(prompts->boxes().size(), 1u);
            const auto& box = prompts->boxes().front();
            EXPECT_EQ(box.icon, QMessageBox::Critical);
            EXPECT_EQ(box.title.toStdString(), "Error");
            EXPECT_EQ(box.text.toStdString(), ("The device could not be connected.\n" + row.reason).toStdString());
            // An empty string still demands empty details; only a row without a value skips the
            // check.
            if (row.details) EXPECT_EQ(box.detailedText.toStdString(), row.details->toStdString());
        }
        EXPECT_EQ(panel.topLevelItemCount(), 0);
    }
    plugin->finalize();
    context->removeAllServices();
}

// A serial port refused and an address unreachable, as an operator of 中文
// reads them over the panel. Root opens any port and reaches 127.0.0.1, so
// each is met as outside a test, on this thread only: the port's permissions
// and another opener's exclusive hold enforced as on an ordinary user, a
// device that is no terminal, and a network that is down.
TEST(LidarsPanelConnectFailures, a_refused_serial_port_and_an_unreachable_address_are_said_in_chinese)
{
    using vemo::kairon::pilot_deck::test::FakeConfigManager;
    // Has to live until the boxes have been read, as their texts are compared in Chinese.
    const vemo::kairon::pilot_deck::test::ChineseTranslators chinese{
        pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) + "/pilotdeck.plugin.framegrabber"};
    // Without the translations every text below would differ, so the test ends here with the real
    // cause.
    ASSERT_TRUE(chinese.loaded());
    // Two pairs, one for each kind of refusal, so that the mode of the one port cannot decide the
    // result of the other.
    pilotdeck::test::SocatPtyPair denied;
    pilotdeck::test::SocatPtyPair held;
    const std::string deniedPath = boost::filesystem::canonical(denied.nearEnd()).string();
    const std::string heldPath = boost::filesystem::canonical(held.nearEnd()).string();
    // Mode 0 shuts out everyone but root; PermissionsEnforced below makes it count for this thread
    // as well.
    ASSERT_EQ(::chmod(deniedPath.c_str(), 0), 0);
    // Another program's open, exclusive as the lidar's own is.
    const int holder = ::open(heldPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // After TIOCEXCL further opens by an ordinary user fail with "Device or resource busy". The
    // holder is kept open until all refusals have been read.
    ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);
    const QString deniedPort = QString::fromStdString(deniedPath);
    const QString heldPort = QString::fromStdString(heldPath);
    // This one can be opened, but it is no terminal, so the failure comes from setting it up and
    // not from opening it.
    const QString noTerminal = "/dev/null";
    const auto context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto config = boost::make_shared<FakeConfigManager>();
    // One setting holds several ports, separated by commas. A port has to be listed to be opened
    // at all; unlisted, each would be told as missing instead of refused.
    config->setValue(FrameGrabberPlugin::extraSerialPortsKey, QStringList{deniedPort, heldPort, noTerminal}.join(','));
    context->addService(config);
    const auto host = boost::make_shared<vemo::kairon::pilot_deck::test::FakePluginHost>(context);
    const auto plugin = boost::make_shared<FrameGrabberPlugin>();
    ASSERT_TRUE(plugin->initialize(host));
    {
        LidarsWidget panel(plugin, nullptr);
        // The same size as the rectangle given to saveBoxOverWindow below; change both together.
        panel.resize(260, 768);
        const uint16_t unused = pilotdeck::test::FakeRobot::unusedPort();
        const QString address = "127.0.0.1:" + QString::number(unused);
        // Each connect is a function, so that its restriction starts just before the call and ends
        // with it. Comparing texts and saving pictures then run with the thread's usual rights and
        // network.
        const struct {
            std::string name;
            std::function<void()> connect;
            QString reason;
            QString details;
        } refusals[] = {
            {"serial_port_not_allowed",
             [&] {
                 // Holds until the lambda returns, which covers the whole attempt to open the
                 // port.
                 const pilotdeck::test::PermissionsEnforced asUser;
                 panel.connectOrReport(ILidar::linkSerial, deniedPort, 0);
             },
             QString::fromUtf8("当前用户无权打开串口 %1。").arg(deniedPort), deniedPort + ": Permission denied"},
            {"serial_port_in_use",
             [&] {
                 const pilotdeck::test::PermissionsEnforced asUser;
                 panel.connectOrReport(ILidar::linkSerial, heldPort, 0);
             },
             QString::fromUtf8("串口 %1 正被其他程序占用。").arg(heldPort), heldPort + ": Device or resource busy"},
            {"serial_port_cannot_be_opened", [&] { panel.connectOrReport(ILidar::linkSerial, noTerminal, 0); },
             QString::fromUtf8("无法打开串口 %1。").arg(noTerminal),
             noTerminal + ": Inappropriate ioctl for device"},
            {"address_unreachable",
             [&] {
                 const pilotdeck::test::NetworkCutOff down;
                 // A failed ASSERT leaves the lambda, not the test. No connect is tried then, and
                 // the count of boxes below ends the test.
                 ASSERT_TRUE(down.active());
                 panel.connectOrReport(ILidar::linkTcp, "127.0.0.1", unused);
             },
             QString::fromUtf8("无法到达地址 %1。").arg(address), address + ": Network is unreachable"},
        };
        for (const auto& refused : refusals) {
            SCOPED_TRACE(refused.name);
            // A new scope for each refusal, so one box is expected and not a growing number.
            ScriptedPromptRunner::Scope prompts;
            refused.connect();
            // Nothing is waited for here, unlike with the silent peers above: each of these
            // refusals must have shown its box when connect() returns.
            ASSERT_EQ(prompts->boxes().size(), 1u);
            const auto& box = prompts->boxes().front();
            EXPECT_EQ(box.title.toStdString(), "错误");
            EXPECT_EQ(box.text.toStdString(), (QString::fromUtf8("无法连接该设备。\n") + refused.reason).toStdString());
            EXPECT_EQ(box.detailedText.toStdString(), refused.details.toStdString());
            // The box is drawn over the panel's place in a 1024 x 768 window, under the refusal's
            // own name; an empty result counts as a picture that was not saved.
            EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveBoxOverWindow(box, &panel, QRect(0, 0, 260, 768),
                                                                           QSize(1024, 768),
                                                                           "lidar_connect_zh_1024_" + refused.name)
                             .empty());
        }
        EXPECT_EQ(panel.topLevelItemCount(), 0);
    }
    ::close(holder);
    plugin->finalize();
    context->removeAllServices();
}

// The network flows' refusals and failures each name the lidar, and a
// reconnect that fails says why, as a connect does.
TEST(LidarsPanelNetworkFlows, refusals_and_failures_name_the_lidar)
{
    const auto context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto host = boost::make_shared<vemo::kairon::pilot_deck::test::FakePluginHost>(context);
    const auto plugin = boost::make_shared<FrameGrabberPlugin>();
    ASSERT_TRUE(plugin->initialize(host));
    {
        LidarsWidget panel(plugin, nullptr);
        // Nothing listens on this port, so the reconnect after a successful change of address must
        // fail with a reason that can be foretold.
        const std::string port = std::to_string(pilotdeck::test::FakeRobot::unusedPort());
        const auto lidar = scriptedLidar(ILidar::statusConnected);
        lidar->name = QString::fromStdString("127.0.0.1:" + port);
        // A model for which the address dialog opens; the A2R4 further down is one that is
        // refused.
        lidar->model = vemo::kairon::pilot_deck::LidarModel::name(113);
        panel.onLidarAdded(lidar);
        LidarEntryView* entry = panel.entryOf(panel.rowOf(lidar));
        // Taken once, before the model is changed below. The expected boxes go on using this first
        // name.
        const std::string name = entry->displayName().toStdString();
        ScriptedPromptRunner::Scope prompts;
        // Plays the user in the address dialog: fills in the three fields, presses the button and
        // hands back the dialog's own result. The cast to a reference throws if another dialog was
        // opened, so a wrong dialog cannot pass unseen.
        const auto setAddress = [](QDialog& dialog) {
            auto& ip = dynamic_cast<vemo::kairon::pilot_deck::LidarIPConfigDlg&>(dialog);
            ip.ipForm()->edit()->setText("127.0.0.1");
            ip.maskForm()->edit()->setText("255.255.255.0");
            ip.gatewayForm()->edit()->setText("127.0.0.254");
            ip.onIPConfigSetClicked_();
            return ip.result();
        };
        // First round: the dialog is accepted, but the lidar refuses the address, which gives one
        // error box and no reconnect.
        lidar->ipConfigWorks = false;
        prompts->actOnDialog(setAddress);
        entry->onBtnIPConfigClicked_();
        // Second round: the lidar takes the address. That gives the information box and then, from
        // the reconnect to the unused port, the error with its reason.
        lidar->ipConfigWorks = true;
        prompts->actOnDialog(setAddress);
        entry->onBtnIPConfigClicked_();
        // From here the lidar is disconnected, so both flows end in a warning before any dialog or
        // question.
        lidar->disconnect();
        entry->onBtnIPConfigClicked_();
        lidar->model = "C1R0 (65)";
        entry->onBtnDHCPConfigClicked_();
        // Connected again, the DHCP flow gets as far as its question, and the refused change after
        // the Ok gives the error.
        lidar->setStatus(ILidar::statusConnected);
        lidar->ipConfigWorks = false;
        // Answers the question "Are you sure?"; the DHCP flow asks before it sends anything to the
        // lidar.
        prompts->answerBox(QMessageBox::Ok);
        entry->onBtnDHCPConfigClicked_();
        // Connected, but of a model without these settings: each flow stops at one warning, the
        // address flow naming the model and the DHCP flow the lidar.
        lidar->model = "A2R4 (34)";
        entry->onBtnIPConfigClicked_();
        entry->onBtnDHCPConfigClicked_();
        EXPECT_THAT(
            prompts->journal(),
            ElementsAre("dialog Set Lidar IP", "box Error: Set IP Config Failed. Lidar: " + name,
                        "dialog Set Lidar IP",
                        "box Information: Successfully set the IP configuration, the current lidar will be reconnected.",
                        "box Error: The device could not be reconnected.\nNothing listens at 127.0.0.1:" + port + ".",
                        "box Warning: Please connect the current lidar if you want to configure the IP of the lidar. "
                        "Lidar: " + name,
                        "box Warning: Please connect the current lidar if you want to configure the DHCP of the lidar. "
                        "Lidar: " + name,
                        "box Are you sure?: The lidar will be configured as DHCP Client.",
                        "box Error: Configure lidar as DHCP Client failed. Lidar: " + name,
                        "box Warning: The device is not supported to set IP. Model: A2R4 (34)",
                        "box Warning: The device is not supported to set DHCP. Lidar: " + name));
    }
    plugin->finalize();
    context->removeAllServices();
}

TEST(LidarsPanelMenu, the_server_tabs_and_the_ip_dialog_start_at_the_address_settings)
{
    using vemo::kairon::pilot_deck::LidarServerDefaults;
    const auto context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto config = boost::make_shared<vemo::kairon::pilot_deck::test::FakeConfigManager>();
    context->addService(config);
    const auto host = boost::make_shared<vemo::kairon::pilot_deck::test::FakePluginHost>(context);
    const auto plugin = boost::make_shared<FrameGrabberPlugin>();
    ASSERT_TRUE(plugin->initialize(host));
    {
        LidarsWidget panel(plugin, nullptr);
        ScriptedPromptRunner::Scope prompts;
        QStringList offered;
        QString ipOffered;
        // One reader for both dialogs: it notes the addresses offered and closes the dialog
        // without accepting. Any other dialog is rejected and leaves the notes as they were.
        const auto readDialog = [&](QDialog& dialog) {
            if (auto* manual = qobject_cast<vemo::kairon::pilot_deck::ManualConnectLidarDlg*>(&dialog)) {
                offered.clear();
                // Starts at 1, as the first tab is no server tab; those after it are taken to be
                // TcpServerWidgets, read in tab order.
                for (int i = 1; i < manual->tabs()->count(); ++i)
                    offered << qobject_cast<vemo::kairon::pilot_deck::TcpServerWidget*>(manual->tabs()->widget(i))
                                   ->address();
            } else if (auto* ip = qobject_cast<vemo::kairon::pilot_deck::LidarIPConfigDlg*>(&dialog)) {
                ipOffered = ip->ipForm()->edit()->text();
                // Shown just for its picture.
                ip->show();
                EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveScreenshot(*ip, "framegrabber_lidar_ip_dialog").empty());
            }
            // Rejected, so reading the addresses neither connects a lidar nor sets an address.
            return int(QDialog::Rejected);
        };
        // Given again before each opening, as every action here is meant for one dialog.
        prompts->actOnDialog(readDialog);
        panel.onManualConnected();
        // No address has been set yet, so these are the defaults, in the order of the tabs: TCP,
        // UDP, mapping.
        EXPECT_EQ(offered.join(' ').toStdString(), "192.168.0.7 192.168.11.2 192.168.11.1");

        // Changed while the panel already exists, so the next dialog has to read the settings
        // afresh. The spaces around the UDP address must be trimmed, and the mapping address of
        // nothing but spaces counts as not set.
        config->setValue(LidarServerDefaults::tcpAddressKey, QString("10.1.1.7"));
        config->setValue(LidarServerDefaults::udpAddressKey, QString(" 10.1.1.2 "));
        config->setValue(LidarServerDefaults::mappingAddressKey, QString("  "));
        prompts->actOnDialog(readDialog);
        panel.onManualConnected();
        EXPECT_EQ(offered.join(' ').toStdString(), "10.1.1.7 10.1.1.2 192.168.11.1") << "a blank setting keeps its default";

        const auto lidar = scriptedLidar(ILidar::statusConnected);
        // The dialog opens for a connected lidar of a model that can take an address; otherwise a
        // warning box would come in its place and nothing would be read.
        lidar->model = vemo::kairon::pilot_deck::LidarModel::name(113);
        panel.onLidarAdded(lidar);
        prompts->actOnDialog(readDialog);
        panel.entryOf(panel.rowOf(lidar))->onBtnIPConfigClicked_();
        EXPECT_EQ(ipOffered.toStdString(), "10.1.1.2") << "the UDP lidar's address setting";
    }
    plugin->finalize();
    context->removeAllServices();
}

// What a user does in the dialog: the "Tcp Server" tab, the address and port typed in, "Connect".
int connectOnTcpServerTab(QDialog& dialog, const QString& address, uint16_t port)
{
    auto* manual = qobject_cast<vemo::kairon::pilot_deck::ManualConnectLidarDlg*>(&dialog);
    // Another dialog is turned down, so the test fails on its later checks instead of on a null
    // pointer.
    if (!manual) return QDialog::Rejected;
    QTabWidget* tabs = manual->tabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == "Tcp Server") tabs->setCurrentIndex(i);
    auto* form = qobject_cast<vemo::kairon::pilot_deck::TcpServerWidget*>(tabs->currentWidget());
    if (!form) return QDialog::Rejected;
    form->addressEdit()->setText(address);
    form->portEdit()->setText(QString::number(port));
    // Searches the whole dialog, since the button may sit at any depth, and presses it by its text
    // as a user would.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "Connect") button->click();
    // The click decides the result: accepted if the dialog closed on it, and otherwise whatever
    // the dialog still holds.
    return dialog.result();
}

TEST(LidarsPanelManualConnect, the_tcp_server_tab_lists_the_simulated_lidar_and_its_scan_follows_the_room)
{
    pilotdeck::test::SimulatedLidar simulated(*pilotdeck::test::fakeLidarModel("B1"), 0);
    const auto context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto host = boost::make_shared<vemo::kairon::pilot_deck::test::FakePluginHost>(context);
    const auto plugin = boost::make_shared<FrameGrabberPlugin>();
    ASSERT_TRUE(plugin->initialize(host));
    {
        // Declared before the panel, so the look stays on until the panel is gone and its picture
        // is taken with it.
        const vemo::kairon::pilot_deck::test::ProgramStyleSheet programLook;
        LidarsWidget panel(plugin, nullptr);
        panel.resize(300, 150);
        panel.show();
        ScriptedPromptRunner::Scope prompts;
        prompts->actOnDialog(
            [&](QDialog& dialog) { return connectOnTcpServerTab(dialog, "127.0.0.1", simulated.tcpPort()); });
        panel.onManualConnected();
        QApplication::processEvents();
        // The dialog alone: an error box would stand here as a second entry.
        EXPECT_THAT(prompts->journal(), ElementsAre("dialog Connect Lidar"));
        ASSERT_EQ(panel.topLevelItemCount(), 1);
        // The manager made this lidar, so the test drives the very object the row shows.
        const LidarPtr lidar = plugin->getLidarManager()->lidars().at(0);
        EXPECT_EQ(panel.entryOf(panel.rowOf(lidar))->displayName().toStdString(),
                  "B1R1-127.0.0.1:" + std::to_string(simulated.tcpPort()));

        ASSERT_TRUE(lidar->connect());
        lidar->startScan();
        // Points appear once the scan has delivered some, a while after startScan returns, so they
        // are waited for.
        ASSERT_TRUE(pilotdeck::test::eventually([&] { return !lidar->getScanPoints().empty(); },
                                                pilotdeck::test::patientAnswerWait));
        // The typical mode, dense capsules, at the motor's default 600 rpm.
        EXPECT_EQ(lidar->getCurrentScanMode(), 1);
        const auto points = lidar->getScanPoints();
        // 600 rpm is 10 turns a second, so 800 points a turn come to 8000 points a second.
        EXPECT_EQ(points.size(), 800u);
        // The allowance grows with the distance, 2 and a thousandth of it: a point at 5000 may
        // miss the room by less than 7.
        for (const auto& point : points)
            ASSERT_LT(pilotdeck::test::SimulatedLidar::missFromTheRoom(point.angle, point.distance),
                      2 + point.distance / 1000)
                << point.angle << " degrees";
        EXPECT_NEAR(lidar->getScanFrequency(), 10.0f, 0.01f);
        QApplication::processEvents();
        EXPECT_EQ(panel.entryOf(panel.rowOf(lidar))->statusLabel()->text(), "Scanning");
        EXPECT_FALSE(
            vemo::kairon::pilot_deck::test::saveScreenshot(panel, "framegrabber_panel_simulated_lidar").empty());
        // Ends the scan while the simulated lidar and the panel are both still there.
        lidar->disconnect();
    }
    plugin->finalize();
    context->removeAllServices();
}

// The Lidars dock is narrow beside the workspace; a TCP lidar's name with its port must still read whole.
TEST(LidarsPanelLook, a_long_name_reads_whole_in_a_dock_wide_panel)
{
    const auto plugin = boost::make_shared<FrameGrabberPlugin>();
    const vemo::kairon::pilot_deck::test::ProgramStyleSheet programLook;
    LidarsWidget panel(plugin, nullptr);
    // Narrow, as the dock is: in a wider panel a cut name would go unnoticed.
    panel.resize(260, 200);
    panel.show();
    // An address of usual length and one nearly as long as IPv4 with a port can be, 21 characters
    // against 15.
    for (const char* name : {"127.0.0.1:17900", "192.168.100.200:20108"}) {
        const auto lidar = scriptedLidar(ILidar::statusConnected);
        lidar->model = "B1R1 (97)";
        lidar->name = name;
        panel.onLidarAdded(lidar);
    }
    // The rows follow their entries' widths through queued relayouts.
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    // Every row is checked and not just the current one, as each entry lays out its own texts.
    for (int i = 0; i < panel.topLevelItemCount(); ++i) {
        LidarEntryView* entry = panel.entryOf(panel.topLevelItem(i));
        EXPECT_THAT(vemo::kairon::pilot_deck::test::cutTexts(*entry), testing::IsEmpty()) << i;
    }
    EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveScreenshot(panel, "framegrabber_panel_long_names").empty());
}

TEST(LidarsPanelScreenshot, rows_of_a_scanning_lidar_on_the_fake_lidar_and_two_others)
{
    auto fake = pilotdeck::test::FakeLidar::onTcp();
    fake->load(pilotdeck::test::FakeLidarProfile());
    // Loaded before the lidar connects, so the fake has samples to send as soon as a scan starts.
    fake->setScan(0x81, pilotdeck::test::revolutionSamples(360), 400);
    const auto context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto host = boost::make_shared<vemo::kairon::pilot_deck::test::FakePluginHost>(context);
    const auto plugin = boost::make_shared<FrameGrabberPlugin>();
    ASSERT_TRUE(plugin->initialize(host));
    {
        // The program's look, so the tool strip's light icons stand on its dark list.
        const vemo::kairon::pilot_deck::test::ProgramStyleSheet programLook;
        LidarsWidget panel(plugin, nullptr);
        panel.resize(300, 250);
        // On screen first, as in the host, so rows are sized with the panel's look.
        panel.show();
        // Connected through the manager and not the panel, so the row has to come from the
        // manager's own notice; the queue is run before it is looked for.
        ASSERT_TRUE(plugin->getLidarManager()->connectTcpLidar("127.0.0.1", fake->port()));
        QApplication::processEvents();
        ASSERT_EQ(panel.topLevelItemCount(), 1);
        const LidarPtr lidar = plugin->getLidarManager()->lidars().at(0);
        ASSERT_TRUE(lidar->connect());
        lidar->startScan();
        // Waits for real points, so the picture shows a lidar whose scan is truly running.
        ASSERT_TRUE(pilotdeck::test::eventually([&] { return !lidar->getScanPoints().empty(); }));
        // The other two rows are scripted: they need no peer, and their names show a serial and a
        // USB lidar beside the TCP one.
        const auto stopped = scriptedLidar(ILidar::statusScanStopped);
        stopped->name = "ttyUSB0";
        stopped->model = "C1R0 (65)";
        panel.onLidarAdded(stopped);
        const auto idle = scriptedLidar();
        idle->name = "usb:1,4";
        panel.onLidarAdded(idle);
        // Adding a lidar makes its row the current one, so the scanning lidar is chosen again for
        // the picture.
        panel.setCurrentItem(panel.rowOf(lidar));
        QApplication::processEvents();
        EXPECT_EQ(panel.entryOf(panel.rowOf(lidar))->statusLabel()->text(), "Scanning");
        EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveScreenshot(panel, "framegrabber_panel").empty());
    }
    plugin->finalize();
    context->removeAllServices();
}

} // namespace
