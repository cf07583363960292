// A lidar's scan view as a tab of the host's workspace beside the live 3D map
// view, on a real platform (Xvfb and Mesa): the dashboard's own window goes
// with its tab, the map view's frames reach its window again once the
// dashboard has drawn, two lidar tabs read their whole titles, the grid's font
// needs no warning, a narrow tab still shows every tool and, under Chinese, a
// serial number too long for its room ends in "…".
#include "framegrabber/scanview/scan_view_widget.h"

#include "../panel/scripted_lidar.h"

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "host_api/widgets/elided_label.h"
#include "layers/layer_manager_service.h"
#include "support/app/screenshot.h"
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
#include <QScrollBar>
#include <QTabBar>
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

} // namespace
