// What an operator sees of the robot-facing commands with a robot connected:
// every top-menu tab they fill, the five-row map toolbar over the map page,
// and a way-point stroke being drawn over that page.
#include "commands/command_manager_service.h"
#include "host_command_fixture.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/host_commands.h"
#include "support/app/screenshot.h"
#include "workmodes/set_way_point_workmode.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Shows the real command manager with the full set of host commands, in place of the recording
// manager that the base fixture registers. The tests then read and grab the widgets it has filled.
struct HostCommandScreenshots : HostCommandFixture {
    HostCommandScreenshots()
    {
        // The base fixture has already added its recording manager to the context. It has to leave
        // before the real one is added further down.
        host.context->removeService(commands);
        // Clear Walls is enabled only while the robot reports a wall, so one is put there before
        // the buttons are updated.
        host.robots->robotData().walls = {core::Line{0, 0, 1, 0, 3}};
        host.robots->robotData().ctrlFlags = 1 | 2;  // mapping and localization run
        for (const auto& command : makeHostCommands(&host.shell, host.context, FakeDnsSdClient::create()))
            host.context->addService(boost::dynamic_pointer_cast<context::IService>(command));
        host.context->addService(manager);
        // Started only once all the commands and the manager are in the context, so that one call
        // covers them all.
        host.context->startAllServices();
        // The points of the way-point stroke are pixel positions on the map page, so changing this
        // size moves the page under them.
        host.shell.mainWindow()->resize(1100, 700);
        host.shell.mainWindow()->show();
        manager->reloadCommands();
        manager->rebuildCategoryTabs();
        QCoreApplication::processEvents();
        // Fixes the height to what the filled tabs ask for, after the events of building them have
        // been handled.
        host.shell.topMenuWidget()->setFixedHeight(host.shell.topMenuWidget()->sizeHint().height());
        manager->updateCommands();
        QCoreApplication::processEvents();
    }

    boost::shared_ptr<CommandManagerService> manager = CommandManagerService::create(host.shell, host.context);
};

TEST_F(HostCommandScreenshots, every_tab_the_commands_fill)
{
    QTabWidget& tabs = *host.shell.topMenuWidget();
    std::vector<std::string> titles;
    for (int i = 0; i < tabs.count(); ++i) titles.push_back(tabs.tabText(i).toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "View", "SLAM", "Motion", "Virtual Wall", "Auxiliary", "Tool",
                                                "Help", "Debug", "Home Dock"}))
        << "the home-dock tab is appended after the predefined ones";
    // One strip per tab, stacked.
    std::vector<QPixmap> strips;
    // Only the current tab shows its buttons, so each is selected in turn and its pending events
    // are handled before the grab.
    for (int i = 0; i < tabs.count(); ++i) {
        tabs.setCurrentIndex(i);
        QCoreApplication::processEvents();
        strips.push_back(tabs.grab());
    }
    // The sheet is as wide as the first strip and as tall as all of them together; strip i is
    // drawn at i times the height of the first, so ten strips of height h end at 10h.
    QImage sheet(strips[0].width(), strips[0].height() * int(strips.size()), QImage::Format_ARGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    for (size_t i = 0; i < strips.size(); ++i) painter.drawPixmap(0, int(i) * strips[0].height(), strips[i]);
    painter.end();
    EXPECT_TRUE(sheet.save(screenshotPath("host_command_tabs.png")));
}

TEST_F(HostCommandScreenshots, the_five_row_map_toolbar)
{
    QVBoxLayout& toolbar = *host.shell.mapToolbarLayout();
    int rows = 0;
    // An item's layout() is null unless the item is itself a layout, so spacers and plain widgets
    // in the toolbar add 0 and each row adds 1.
    for (int i = 0; i < toolbar.count(); ++i) rows += toolbar.itemAt(i)->layout() != nullptr;
    EXPECT_EQ(rows, 5);
    EXPECT_FALSE(saveScreenshot(*host.shell.mainWindow(), "host_map_toolbar").empty());
}

TEST_F(HostCommandScreenshots, a_way_point_stroke_over_the_map_page)
{
    host.workspace->pushWorkmode(boost::make_shared<SetWayPointWorkmode>(host.workspace));
    // From the robot through the door into the upper right room.
    const std::vector<QPointF> route{{395, 300}, {470, 285}, {540, 258}, {600, 222}, {700, 175}};
    host.press(Qt::LeftButton, route[0].toPoint());
    for (size_t leg = 1; leg < route.size(); ++leg) {
        // Ten moves per leg make 40 in all, like a hand drawing rather than a jump between
        // corners. Halfway through the first leg, at step 5, the point is (432.5, 292.5) before
        // rounding.
        for (int step = 1; step <= 10; ++step) {
            const QPointF at = route[leg - 1] + (route[leg] - route[leg - 1]) * (step / 10.0);
            host.move(at.toPoint(), Qt::LeftButton);
        }
    }
    // The button is never released, so the stroke is still being drawn at this point. Its polyline
    // is taken from the workspace and painted onto the grabbed page.
    QPixmap page = host.shell.mapViewPage()->grab();
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto polylines = host.workspace->overlayPolylinesForPainting();
    ASSERT_EQ(polylines.size(), 1u);
    for (const PaintedPolyline& polyline : polylines) {
        painter.setPen(polyline.pen);
        painter.drawPath(polyline.path);
    }
    painter.end();
    EXPECT_TRUE(page.save(screenshotPath("waypoint_stroke.png")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
