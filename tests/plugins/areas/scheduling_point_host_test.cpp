// The scheduling-point managers over the application's workspace and main
// window: the map workmodes above the host's default one, which ends them on a
// right click and turns the camera on the drags they leave, and the restricted
// manager's panel in its dock, shown and raised, never hidden, and readable.
#include "scheduling_point_panel_fixture.h"

#include "host_api/widgets/text_contrast.h"
#include "support/app/screenshot.h"
#include "support/app/workspace_host.h"
#include "widgets/dock_widget.h"
#include "workspace/pilot_deck_main_service.h"

#include <QMainWindow>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using SchedulingPointPanelTest = SchedulingPointPanelFixture<WorkspaceHost>;

TEST_F(SchedulingPointPanelTest, a_click_on_the_map_adds_and_a_drag_moves_the_current_point)
{
    SchedulingPointPanelBase& shown = open(restrictedArea, areaWith(restrictedArea, 5, pointsAlong(2)));
    menu(shown, -1, restrictedArea.createText);
    EXPECT_EQ(host_.workspace->currentWorkmode()->id(), restrictedArea.createWorkmode);
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::PointingHand);
    // A press and release one pixel apart adds nothing.
    host_.press(Qt::LeftButton, QPoint(100, 100));
    host_.release(Qt::LeftButton, QPoint(101, 100));
    EXPECT_EQ(shown.points().size(), 2u);
    host_.click(Qt::LeftButton, QPoint(250, 150));
    ASSERT_EQ(shown.points().size(), 3u);
    EXPECT_FLOAT_EQ(float(shown.points()[2].x), 2.5f);
    EXPECT_FLOAT_EQ(float(shown.points()[2].y), 1.5f);
    // Nor does a click off the map.
    host_.view.setDeadRegion(QRect(0, 0, 50, 50));
    host_.click(Qt::LeftButton, QPoint(20, 20));
    EXPECT_EQ(shown.points().size(), 3u);
    // Nor a right click, which also ends the workmode as on any map click.
    host_.click(Qt::RightButton, QPoint(100, 100));
    EXPECT_EQ(shown.points().size(), 3u);
    EXPECT_EQ(host_.workspace->findWorkmode(restrictedArea.createWorkmode), nullptr);

    // Move the first point: the drag may start anywhere; the point jumps to the release.
    menu(shown, 0, restrictedArea.moveText);
    EXPECT_EQ(host_.workspace->currentWorkmode()->id(), restrictedArea.moveWorkmode);
    EXPECT_EQ(host_.workspace->findWorkmode(restrictedArea.createWorkmode), nullptr);
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::SizeAll);
    const size_t before = sent().size();
    host_.press(Qt::LeftButton, QPoint(600, 600));
    host_.move(QPoint(500, 400), Qt::LeftButton);
    EXPECT_EQ(sent().size(), before);
    host_.move(QPoint(420, 330), Qt::LeftButton);
    host_.release(Qt::LeftButton, QPoint(420, 330));
    EXPECT_FLOAT_EQ(float(shown.points()[0].x), 4.2f);
    EXPECT_FLOAT_EQ(float(shown.points()[0].y), 3.3f);
    EXPECT_EQ(sent().size(), before + 1);
    // The drag was the point's: the camera below did not turn with it.
    EXPECT_THAT(host_.view.cameraCalls(), IsEmpty());
    // A drag that ends off the map leaves the point where it is.
    host_.press(Qt::LeftButton, QPoint(300, 300));
    host_.release(Qt::LeftButton, QPoint(20, 20));
    EXPECT_FLOAT_EQ(float(shown.points()[0].x), 4.2f);
    EXPECT_EQ(sent().size(), before + 1);

    // Without a current point (the menu last opened over empty space, or
    // another area loaded since) a drag changes nothing.
    menu(shown, 0);
    shown.setRectangleArea(data().areas.back());
    host_.press(Qt::LeftButton, QPoint(10, 10));
    host_.release(Qt::LeftButton, QPoint(90, 90));
    EXPECT_EQ(sent().size(), before + 1);
    menu(shown, -1);
    host_.press(Qt::LeftButton, QPoint(10, 10));
    host_.release(Qt::LeftButton, QPoint(90, 90));
    EXPECT_EQ(sent().size(), before + 1);
    // The move toggle again takes its workmode off the stack.
    menu(shown, 0, restrictedArea.moveText);
    EXPECT_EQ(host_.workspace->findWorkmode(restrictedArea.moveWorkmode), nullptr);
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::Arrow);
}

// Real docks: the main service over the stub main window instead of the fake's journal.
class SchedulingPointDockTest : public SchedulingPointPanelFixture<WorkspaceHost> {
public:
    SchedulingPointDockTest()
        : SchedulingPointPanelFixture<WorkspaceHost>([](WorkspaceHost& host) -> boost::shared_ptr<context::IService> {
              return PilotDeckMainService::create(host.shell, host.context);
          })
    {
    }
};

TEST_F(SchedulingPointDockTest, execute_shows_and_raises_the_dock_and_never_hides_it)
{
    const ProgramStyleSheet look;
    QMainWindow& window = *host_.shell.mainWindow();
    window.resize(760, 460);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SchedulingPointPanelBase& shown = open(restrictedArea, areaWith(restrictedArea, 5, {{1, 2, 0}, {3.5, 2, 0}, {6, -1, 0}}));
    auto* dock = qobject_cast<DockWidget*>(shown.parentWidget());
    ASSERT_TRUE(dock);
    EXPECT_EQ(window.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Extra Scheduling Points");
    EXPECT_TRUE(dock->isVisible());
    command(restrictedManager).execute(nullptr);
    EXPECT_TRUE(dock->isVisible());

    // Its close button hides it; the next execute brings it back.
    dock->close();
    EXPECT_FALSE(dock->isVisible());
    command(restrictedManager).execute(nullptr);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(panel(restrictedArea), &shown);

    QApplication::processEvents();
    EXPECT_THAT(labels(shown), ElementsAre("1st", "2nd", "3rd"));
    EXPECT_FALSE(saveScreenshot(window, "scheduling_point_panel").empty());
    // Each point's name reads on its row.
    QListWidget& list = *shown.list();
    for (int row = 0; row < list.count(); ++row) {
        const QRect item = list.visualItemRect(list.item(row)).translated(list.viewport()->pos());
        const TextContrast contrast = sampledTextContrast(list, item);
        EXPECT_GE(contrast.ratio, readableContrast) << list.item(row)->text().toStdString() << ": " << contrast.text;
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
