// A lidar's scan view as a tab of the host's workspace beside the live 3D map
// view, on a real platform (Xvfb and Mesa): the dashboard's own window goes
// with its tab, the map view's frames reach its window again once the
// dashboard has drawn, two lidar tabs read their whole titles, the grid's font
// needs no warning, a narrow tab still shows every tool and, under Chinese, a
// serial number too long for its room ends in "…". Beside the lidars panel,
// on the simulated lidar: a failed connect names the lidar and what happened,
// a lidar keeps one tab, and a lidar lost mid-scan (its link closed, or fallen
// silent) is said in its tab, which shows no rate any more.
#include "framegrabber/lidar/udp_lidar.h"
#include "framegrabber/panel/lidar_entry_view.h"
#include "framegrabber/panel/lidars_widget.h"
#include "framegrabber/plugin/frame_grabber_plugin.h"
#include "framegrabber/scanview/scan_view_widget.h"

#include "../lidar/lidar_test_helpers.h"
#include "../panel/scripted_lidar.h"

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "host_api/widgets/elided_label.h"
#include "layers/layer_manager_service.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/fake_config_manager.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/gui_thread_hold.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/fake_lidar/fake_lidar.h"
#include "support/fake_lidar/fake_lidar_models.h"
#include "support/fake_lidar/simulated_lidar.h"
#include "support/fake_robot.h"
#include "support/foreign_peer.h"
#include "support/test_executable.h"
#include "support/window_exposed.h"
#include "views/nrvn_main_frm_map_view.h"
#include "views/nrvn_workspace_widget.h"
#include "widgets/nrvn_tab_bar.h"

#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace {

using pilotdeck::test::ScriptedLidar;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::NrvnRobotClientDataModel;
using vemo::kairon::pilot_deck::NrvnWorkspaceWidget;
using vemo::kairon::pilot_deck::ScanViewWidget;
namespace test = vemo::kairon::pilot_deck::test;

// The workspace as the main window holds it: the live map view with its
// engine as the Robot tab, then the lidars' scan views, under the program's look.
class LidarTabInWorkspace : public testing::Test {
protected:
    LidarTabInWorkspace()
    {
        vemo::context::getApplicationContext()->addService(layers);
        workspace.resize(900, 650);
        workspace.show();
        EXPECT_TRUE(pilotdeck::test::waitExposed(&workspace));
        workspace.addWorkspaceTab(workspace.mapView(), "Robot");
        EXPECT_EQ(workspace.mapView()->initialize(model.get()), 0);
        lidar->status = ILidar::statusConnected;
    }
    ~LidarTabInWorkspace() override
    {
        workspace.mapView()->shutdown();
        vemo::context::getApplicationContext()->removeService(layers);
    }

    // A scan view opened as the panel opens it, once its dashboard has drawn.
    ScanViewWidget* openLidarTab(const QString& title)
    {
        auto* view = new ScanViewWidget(nullptr, lidar);
        QSignalSpy drawn(view->sceneWindow(), &QQuickWindow::frameSwapped);
        workspace.addWorkspaceTab(view, title);
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->sceneWindow()->isExposed() && !drawn.isEmpty(); }, 10000));
        return view;
    }

    // What the X server shows in the map view's window.
    QRgb mapViewCentre() const
    {
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(workspace.mapView()->winId()).toImage();
        return shown.pixel(shown.width() / 2, shown.height() / 2);
    }

    // Draws frames until the window shows the colour; the colour it shows last.
    QRgb drawnFrame(QRgb expected)
    {
        QRgb shown = 0;
        const bool reached = QTest::qWaitFor([&] {
            workspace.mapView()->renderFrame();
            return (shown = mapViewCentre()) == expected;
        }, 10000);
        return reached ? expected : shown;
    }

    // The composed screen, as a person sees it: the dashboard and the map
    // view are windows of their own over the workspace.
    void saveScreen(const QString& name) const
    {
        EXPECT_TRUE(QGuiApplication::primaryScreen()
                        ->grabWindow(0, 0, 0, workspace.width(), workspace.height())
                        .save(test::screenshotPath(name + ".png")));
    }

    test::ProgramStyleSheet look;
    boost::shared_ptr<vemo::kairon::pilot_deck::LayerManagerService> layers =
        vemo::kairon::pilot_deck::LayerManagerService::create();
    std::shared_ptr<NrvnRobotClientDataModel> model = NrvnRobotClientDataModel::create();
    boost::shared_ptr<ScriptedLidar> lidar = boost::make_shared<ScriptedLidar>();
    NrvnWorkspaceWidget workspace;
};

TEST_F(LidarTabInWorkspace, the_dashboard_window_goes_with_its_tab_and_the_map_view_draws_again)
{
    // The map view's own frame, before any dashboard: the grey ground of an empty map.
    const QRgb live = qRgb(127, 127, 127);
    ASSERT_EQ(drawnFrame(live), live) << "the map view draws nothing";

    ScanViewWidget* view = openLidarTab("B1R1-127.0.0.1:17900");
    QQuickWindow* dashboard = view->sceneWindow();
    ASSERT_TRUE(dashboard->isVisible());

    workspace.tabWidget()->setCurrentWidget(workspace.mapView());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dashboard->isVisible() && !dashboard->isExposed(); }, 10000))
        << "the dashboard stays on screen over the Robot tab";
    EXPECT_EQ(drawnFrame(live), live) << "the map view's window keeps the dashboard's picture";
    saveScreen("lidar_tab_robot_tab_after_lidar");

    // Closed: the scan view and its dashboard are gone, and the map still draws.
    delete view;
    EXPECT_EQ(drawnFrame(live), live) << "the map view's window keeps the closed dashboard's picture";
}

TEST_F(LidarTabInWorkspace, two_lidar_tabs_hold_their_whole_titles_beside_their_close_buttons)
{
    openLidarTab("B1R1-127.0.0.1:17900");
    openLidarTab("B1R1-127.0.0.1:17901");
    QTabBar* bar = workspace.tabWidget()->tabBar();
    for (int i = 1; i < bar->count(); ++i) {
        QWidget* close = bar->tabButton(i, QTabBar::RightSide);
        ASSERT_NE(close, nullptr);
        const QRect tab = bar->tabRect(i);
        const int textRight = tab.left() + 5 + bar->fontMetrics().horizontalAdvance(bar->tabText(i));
        EXPECT_GE(close->geometry().left(), textRight) << "tab " << i << " " << bar->tabText(i).toStdString();
        EXPECT_LE(close->geometry().right(), tab.right()) << "tab " << i;
    }
    saveScreen("lidar_tab_two_lidar_tabs");
}

QStringList fontWarnings;

void collectFontWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("font families"))) fontWarnings << message;
}

TEST_F(LidarTabInWorkspace, the_dashboard_draws_its_grid_in_an_installed_font_without_warnings)
{
    fontWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&collectFontWarnings);
    openLidarTab("B1R1-127.0.0.1:17900");
    qInstallMessageHandler(previous);
    EXPECT_TRUE(fontWarnings.isEmpty()) << fontWarnings.join('\n').toStdString();
}

TEST_F(LidarTabInWorkspace, a_narrow_tab_shows_every_tool_of_the_strip_without_scroll_bars)
{
    // A tab as narrow as the main window leaves it between its docks, and a long serial number.
    workspace.resize(620, 600);
    lidar->serialNumber = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";
    ScanViewWidget* view = openLidarTab("B1R1-127.0.0.1:17900");
    QListWidget* strip = view->findChild<QListWidget*>();
    ASSERT_NE(strip, nullptr);
    // The strip lays itself out on posted events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(strip->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(strip->verticalScrollBar()->isVisible());
    for (int i = 0; i < strip->count(); ++i)
        EXPECT_TRUE(strip->viewport()->rect().contains(strip->visualItemRect(strip->item(i))))
            << "tool " << i << " lies outside the strip";
    EXPECT_GT(view->serialNumberLabel()->width(), 50) << "the serial number gives up all its room";
    saveScreen("lidar_tab_narrow_strip");
}

TEST_F(LidarTabInWorkspace, under_chinese_a_long_serial_number_ends_in_an_ellipsis_and_is_whole_in_its_tool_tip)
{
    // The plug-in's own Chinese, as the program loads it for the plug-in.
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QString::fromStdString(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS)) +
                             "/pilotdeck.plugin.framegrabber/res/lang/plugin_zh.qm"));
    QCoreApplication::installTranslator(&chinese);
    // The Robot tab's room in a 1024 px main window beside the Robots and Lidars docks.
    workspace.resize(1024 - 287, 640);
    lidar->serialNumber = "0A1B2C3D4E5F60718293A4B5C6D7E";
    ScanViewWidget* view = openLidarTab("B1R1-127.0.0.1:17900");
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QString whole = QString::fromUtf8("序列号：0A1B2C3D4E5F60718293A4B5C6D7E");
    const vemo::kairon::pilot_deck::ElidedLabel& serial = *view->serialNumberLabel();
    EXPECT_EQ(serial.fullText().toStdString(), whole.toStdString());
    EXPECT_TRUE(serial.text().startsWith(QString::fromUtf8("序列号：0A1B"))) << serial.text().toStdString();
    EXPECT_TRUE(serial.text().endsWith(QChar(0x2026))) << serial.text().toStdString();
    EXPECT_EQ(serial.toolTip().toStdString(), whole.toStdString());
    saveScreen("lidar_tab_zh_1024_long_serial_number");
}

// The main service's tab calls reach the workspace, as the host's do.
class WorkspaceMain : public test::FakePilotDeckMain {
public:
    explicit WorkspaceMain(NrvnWorkspaceWidget& workspace) : workspace_(workspace) {}
    void addWorkspaceTab(QWidget* widget, const std::string& title) override
    {
        FakePilotDeckMain::addWorkspaceTab(widget, title);
        workspace_.addWorkspaceTab(widget, QString::fromStdString(title));
    }
    void setCurrentWorkspaceTab(QWidget* widget) override
    {
        FakePilotDeckMain::setCurrentWorkspaceTab(widget);
        workspace_.tabWidget()->setCurrentWidget(widget);
    }

private:
    NrvnWorkspaceWidget& workspace_;
};

// The lidars panel to the left of the workspace on a 1024 x 768 screen under
// Chinese, and a lidar of the simulated lidar added through it.
class LidarPanelBesideWorkspace : public LidarTabInWorkspace {
protected:
    static constexpr int panelWidth = 260;

    LidarPanelBesideWorkspace()
    {
        EXPECT_TRUE(chinese.loaded());
        context->addService(mainService);
        // Listed as an operator's setting may list it, with no device behind it.
        config->setValue(vemo::kairon::pilot_deck::FrameGrabberPlugin::extraSerialPortsKey, QString(missingPort));
        context->addService(config);
        EXPECT_TRUE(plugin->initialize(host));
        plugin->getLidarManager()->setLeastAnswerWait(pilotdeck::test::patientAnswerWait);
        panel = std::make_unique<vemo::kairon::pilot_deck::LidarsWidget>(plugin, nullptr);
        panel->setGeometry(0, 0, panelWidth, 768);
        panel->show();
        workspace.setGeometry(panelWidth, 0, 1024 - panelWidth, 768);
        EXPECT_TRUE(pilotdeck::test::waitExposed(panel.get()));
    }
    ~LidarPanelBesideWorkspace() override
    {
        if (added) added->disconnect();
        panel.reset();
        plugin->finalize();
        context->removeAllServices();
    }

    // Connected as the panel's dialog connects it: a row, and its scan tab
    // open and current once its dashboard has drawn.
    void addSimulatedLidar()
    {
        ASSERT_TRUE(plugin->getLidarManager()->connectTcpLidar("127.0.0.1", simulated.tcpPort()));
        added = plugin->getLidarManager()->lidars().at(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return entry() && !entry()->scanViews().empty(); }, 10000));
        view = entry()->scanViews().front();
        ASSERT_NO_FATAL_FAILURE(waitDrawn());
    }
    void waitDrawn()
    {
        QSignalSpy drawn(view->sceneWindow(), &QQuickWindow::frameSwapped);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->sceneWindow()->isExposed() && !drawn.isEmpty(); }, 10000));
    }
    vemo::kairon::pilot_deck::LidarEntryView* entry() const { return panel->entryOf(panel->rowOf(added)); }
    void scanUntilTheRateShows()
    {
        added->startScan();
        // The simulated lidar turns at 600 rpm.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sceneText("speedText") == "10.00 Hz (600 rpm)"; }, 20000))
            << sceneText("speedText").toStdString();
    }
    QString sceneText(const char* name) const
    {
        QObject* item = view->sceneWindow()->findChild<QObject*>(name);
        return item ? item->property("text").toString() : QStringLiteral("(missing)");
    }
    int lidarTabs() const
    {
        int count = 0;
        for (int i = 0; i < workspace.tabWidget()->count(); ++i)
            count += qobject_cast<ScanViewWidget*>(workspace.tabWidget()->widget(i)) ? 1 : 0;
        return count;
    }
    // The box centred on a 1024 x 768 screen with the panel at its left edge.
    std::string saveBoxOverPanel(const vemo::kairon::pilot_deck::MessageBoxPrompt& box, const std::string& name) const
    {
        return test::saveBoxOverWindow(box, panel.get(), QRect(0, 0, panelWidth, 768), QSize(1024, 768), name);
    }
    void saveWholeScreen(const QString& name) const
    {
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1024, 768).save(test::screenshotPath(name + ".png")));
    }

    static constexpr const char* missingPort = "/dev/ttyNOPE";
    // Qt's own too: the boxes' buttons read Chinese in their pictures.
    const test::ChineseTranslators chinese{pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                           "/pilotdeck.plugin.framegrabber"};
    boost::shared_ptr<test::FakeConfigManager> config = boost::make_shared<test::FakeConfigManager>();
    pilotdeck::test::SimulatedLidar simulated{*pilotdeck::test::fakeLidarModel("B1"), 0, uint16_t(0)};
    boost::shared_ptr<vemo::context::ApplicationContext> context = boost::make_shared<vemo::context::ApplicationContext>();
    boost::shared_ptr<WorkspaceMain> mainService = boost::make_shared<WorkspaceMain>(workspace);
    boost::shared_ptr<test::FakePluginHost> host = boost::make_shared<test::FakePluginHost>(context);
    boost::shared_ptr<vemo::kairon::pilot_deck::FrameGrabberPlugin> plugin =
        boost::make_shared<vemo::kairon::pilot_deck::FrameGrabberPlugin>();
    std::unique_ptr<vemo::kairon::pilot_deck::LidarsWidget> panel;
    vemo::kairon::pilot_deck::LidarPtr added;
    ScanViewWidget* view = nullptr;
};

TEST_F(LidarPanelBesideWorkspace, the_magnifier_brings_the_lidars_one_scan_tab_forward)
{
    addSimulatedLidar();
    ASSERT_EQ(lidarTabs(), 1);
    EXPECT_EQ(workspace.tabWidget()->currentWidget(), view);
    scanUntilTheRateShows();
    workspace.tabWidget()->setCurrentWidget(workspace.mapView());
    // "Peer Scan", the magnifier.
    QToolButton* magnifier = entry()->toolButton(QString::fromUtf8("查看扫描"));
    ASSERT_NE(magnifier, nullptr);
    magnifier->click();
    magnifier->click();
    EXPECT_EQ(lidarTabs(), 1) << "the magnifier opened another tab for the lidar";
    EXPECT_EQ(workspace.tabWidget()->currentWidget(), view) << "its tab is not brought forward";
    // The lidar's own name of its typical mode, in the chosen language.
    EXPECT_EQ(view->scanModeButton()->text().toStdString(), QString::fromUtf8("密集").toStdString());
    QCoreApplication::processEvents();
    saveWholeScreen("lidar_panel_zh_1024_one_scan_tab");
}

TEST_F(LidarPanelBesideWorkspace, a_lidar_lost_mid_scan_is_said_in_its_tab_which_shows_no_rate_any_more)
{
    addSimulatedLidar();
    scanUntilTheRateShows();
    EXPECT_FALSE(view->failureLabel()->isVisible());

    simulated.tcp().closeLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->failureLabel()->isVisible(); }, 10000))
        << "the tab says nothing of its lost lidar";
    const QString name = "127.0.0.1:" + QString::number(simulated.tcpPort());
    EXPECT_EQ(view->failureLabel()->text().toStdString(),
              QString::fromUtf8("与雷达 %1 的连接已断开：雷达关闭了连接。").arg(name).toStdString());
    // The disconnect picture's first blink comes half a second on: the notifier ticked meanwhile.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->sceneWindow()->findChild<QObject*>("disconnectPicture")->property("visible").toBool(); },
        10000));
    EXPECT_EQ(sceneText("speedText").toStdString(), "") << "the tab still shows a rate";
    EXPECT_EQ(sceneText("sampleRateText").toStdString(), "0K");
    EXPECT_FALSE(view->button(QString::fromUtf8("开始扫描"))->isEnabled()) << "Start Scan offers what it cannot do";
    QCoreApplication::processEvents();
    saveWholeScreen("lidar_tab_zh_1024_lidar_lost");

    // Connected again, the lidar has one tab: the lost one gives way.
    const QPointer<ScanViewWidget> lost = view;
    ASSERT_NO_FATAL_FAILURE(addSimulatedLidar());
    EXPECT_TRUE(lost.isNull()) << "the lost lidar's tab stays beside the new one";
    EXPECT_EQ(lidarTabs(), 1);
}

TEST_F(LidarPanelBesideWorkspace, a_lidar_that_cannot_be_connected_is_named_with_what_happened)
{
    const uint16_t unused = pilotdeck::test::FakeRobot::unusedPort();
    test::ScriptedPromptRunner::Scope prompts;
    panel->connectOrReport(ILidar::linkTcp, "127.0.0.1", unused);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const auto& box = prompts->boxes().front();
    EXPECT_EQ(box.title.toStdString(), "错误");
    EXPECT_EQ(box.text.toStdString(),
              QString::fromUtf8("无法连接该设备。\n127.0.0.1:%1 上没有程序在监听。").arg(unused).toStdString());
    EXPECT_FALSE(test::saveBoxPicture(box, "lidar_connect_zh_nothing_listens").empty());
}

// The server answers after the device information's 60 ms, as on a loaded
// machine: the box comes once the program's listening on heard it, and the
// window was served meanwhile.
TEST_F(LidarPanelBesideWorkspace, a_port_of_another_protocol_is_said_to_answer_but_not_as_a_lidar)
{
    pilotdeck::test::ForeignPeer http(pilotdeck::test::ForeignPeer::Speech::http, std::chrono::milliseconds(300));
    plugin->getLidarManager()->setLeastAnswerWait(std::chrono::milliseconds(0));
    test::ScriptedPromptRunner::Scope prompts;
    pilotdeck::test::GuiThreadHold hold;
    QTimer::singleShot(20, [&] { panel->connectOrReport(ILidar::linkTcp, "127.0.0.1", http.port()); });
    ASSERT_TRUE(hold.serveUntil([&] { return !prompts->boxes().empty(); }, pilotdeck::test::verdictDeadline));
    EXPECT_LE(hold.longest().count(), 100) << "milliseconds the window served no timer";
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const auto& box = prompts->boxes().front();
    EXPECT_EQ(box.text.toStdString(),
              QString::fromUtf8("无法连接该设备。\n127.0.0.1:%1 上有程序应答，但不是雷达。").arg(http.port()).toStdString());
    EXPECT_FALSE(saveBoxOverPanel(box, "lidar_connect_zh_1024_other_protocol").empty());
}

TEST_F(LidarPanelBesideWorkspace, a_listed_serial_port_that_does_not_exist_is_said_so_with_the_systems_words_as_details)
{
    test::ScriptedPromptRunner::Scope prompts;
    panel->connectOrReport(ILidar::linkSerial, missingPort, 0);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const auto& box = prompts->boxes().front();
    EXPECT_EQ(box.text.toStdString(), QString::fromUtf8("无法连接该设备。\n没有串口 /dev/ttyNOPE。").toStdString());
    EXPECT_EQ(box.detailedText.toStdString(), "/dev/ttyNOPE: No such file or directory");
    EXPECT_FALSE(saveBoxOverPanel(box, "lidar_connect_zh_1024_missing_serial_port").empty());
}

TEST_F(LidarPanelBesideWorkspace, a_udp_lidar_that_falls_silent_mid_scan_is_said_lost_in_its_tab)
{
    const uint16_t port = *simulated.udpPort();
    const auto udp = boost::make_shared<vemo::kairon::pilot_deck::UDPLidar>(
        port, "127.0.0.1", boost::static_pointer_cast<vemo::kairon::pilot_deck::ILidarTaskHost>(plugin->getLidarManager()));
    // Long beside the scan's datagrams, which come many times a second.
    udp->setSilenceTimeout(std::chrono::seconds(2));
    ASSERT_TRUE(udp->probe());
    ASSERT_TRUE(udp->connect());
    added = udp;
    view = new ScanViewWidget(nullptr, udp);
    workspace.addWorkspaceTab(view, "B1R1-127.0.0.1:" + QString::number(port));
    ASSERT_NO_FATAL_FAILURE(waitDrawn());
    scanUntilTheRateShows();

    simulated.udp().fallSilent();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->failureLabel()->isVisible(); }, 20000))
        << "the tab says nothing of its silent lidar";
    EXPECT_EQ(view->failureLabel()->text().toStdString(),
              QString::fromUtf8("与雷达 127.0.0.1:%1 的连接已断开：雷达不再应答。").arg(port).toStdString());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->sceneWindow()->findChild<QObject*>("disconnectPicture")->property("visible").toBool(); },
        10000));
    EXPECT_EQ(sceneText("speedText").toStdString(), "") << "the tab still shows a rate";
}

} // namespace
