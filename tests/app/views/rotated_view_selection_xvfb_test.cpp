/*
 * Sends mouse events to a live 3D map view and checks that what is drawn at a place can be
 * selected at that place, whatever the camera's angle. The fixture fills fake robot data with a
 * floor, a track, a wall and an area, and openView then brings up the view and the workspace
 * service on top of it. A test turns the camera by dragging in the default workmode, pushes a
 * select workmode, asks the engine where map points fall on the screen, and clicks or drags there.
 * The drawn positions hold only for the current camera, so they are worked out after the turn has
 * been rendered.
 */
#include "views/nrvn_main_frm_map_view.h"

#include "context/application_context.h"
#include "host_api/workmodes/i_select_rectangle_workmode.h"
#include "host_api/workmodes/i_select_workmode.h"
#include "layers/layer_manager_service.h"
#include "main/host_composition.h"
#include "scene/irr_scene_node_animator_for_camera.h"
#include "scene/irr_visual_front_end_impl.h"
#include "support/app/capturing_map_view.h"
#include "support/app/fake_robot_data.h"
#include "support/app/office_scene.h"
#include "support/app/recording_layer.h"
#include "support/app/screenshot.h"
#include "support/app/stub_main_window_shell.h"
#include "support/window_exposed.h"
#include "workmodes/host_workmode_catalogue.h"
#include "workmodes/select_workmodes.h"
#include "workmodes/selection_kind.h"
#include "workspace/workspace_service.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

constexpr int32_t elevatorUsage = static_cast<int32_t>(ArtifactUsage::ElevatorArea);
// The simple track layer draws a track this high over the map.
constexpr float trackTop = 0.015f;

// The office floor 6 m around the origin, as the robot sends it.
void fillOfficeRoom(FakeRobotData& data)
{
    using pilotdeck::test::OfficeFloor;
    const OfficeFloor& floor = pilotdeck::test::OfficeScene::floorPlan();
    constexpr int side = 240;
    // One index serves both rows and columns, since the floor has the same corner value on both
    // axes. The cast drops the fraction, so -6 may fall inside the chosen cell instead of on its
    // edge.
    const int first = static_cast<int>((-6 - OfficeFloor::corner) / OfficeFloor::resolution);
    std::vector<int8_t> cells;
    cells.reserve(side * side);
    for (int row = 0; row < side; ++row) {
        // Cells are stored row by row, so this is the cell in column "first" of the wanted row,
        // and the next 240 cells are the part to copy.
        const auto begin = floor.grid.begin() + static_cast<std::ptrdiff_t>(
                                                    static_cast<size_t>(first + row) * OfficeFloor::cells + first);
        cells.insert(cells.end(), begin, begin + side);
    }
    // Worked out again from the whole cell index and not taken as -6, so that the copied cells
    // keep their exact place on the floor's grid.
    const float at = OfficeFloor::corner + first * OfficeFloor::resolution;
    data.exploreMap.mergeCells(at, at, OfficeFloor::resolution, side, side, cells.data());
}

// The live view over the office floor with one track and one elevator area,
// turned by a plain left drag through the default workmode as the operator
// turns it, then selected as the operator sees it: a click on the track where
// it is drawn, and a band drawn around what is drawn.
class RotatedViewSelection : public ::testing::Test {
protected:
    RotatedViewSelection()
    {
        context_->addService(layers_);
        for (const HostLayerRow& row : hostLayers()) layers_->addLayer(row.make());
        // As in the program, whose simple track layer halves the click's reach to 0.025 m.
        layers_->addLayer(boost::make_shared<RecordingLayer>(SelectWorkmode::simpleTrackLayerId));
        fillOfficeRoom(data_);
        // Runs from (-1, 0.5) to (2, 0.5) and serves as both track and wall. The tests repeat
        // these ends when they ask where the line is drawn, so the numbers have to change
        // together.
        const core::Line line{-1, 0.5f, 2, 0.5f, 8};
        data_.tracks = {line};
        data_.walls = {line};
        // The area's axis runs from (-1, -1) to (1, -1), the two points the area band is later
        // drawn around. It lies clear of the line at y = 0.5.
        data_.areas = {RectangleArea(3, core::OrientedRect(-1, -1, 1, -1, 0.4f), ArtifactUsage::ElevatorArea)};
        data_.tracksChanged = data_.wallsChanged = data_.areasChanged = true;
        top_.resize(frameWidth, frameHeight);
        view_ = new CapturingMapView(&top_, QSize(frameWidth, frameHeight));
        view_->setGeometry(0, 0, frameWidth, frameHeight);
        top_.show();
    }
    ~RotatedViewSelection() override
    {
        // The view stops before the services go. The workspace is null if the test ended before
        // openView created it, and the services must be taken out because the context is fetched,
        // not created, by this fixture.
        view_->shutdown();
        if (workspace_) context_->removeService(workspace_);
        context_->removeService(layers_);
    }
    void openView()
    {
        // A fatal check inside a helper only leaves the helper, so a test has to look at
        // HasFatalFailure() after calling this. The window must be exposed before the view is
        // initialized, and the workspace service is created on the initialized view.
        ASSERT_TRUE(pilotdeck::test::waitExposed(&top_));
        ASSERT_EQ(view_->initialize(&data_), 0);
        workspace_ = WorkspaceService::create(view_, &shell_, context_, HostWorkmodeCatalogue::create());
        context_->addService(workspace_);
        context_->startService(workspace_);
        settle();
    }
    // Until the camera's easing toward its opening place has ended.
    void settle()
    {
        const auto* camera = view_->frontEnd()->cameraAnimator();
        // Compares for exact equality, so it counts on the animator landing on its targets. The
        // limit of 200 frames keeps a camera that never arrives from hanging the test.
        for (int i = 0; i < 200 && (camera->currentYaw() != camera->targetYaw() ||
                                    camera->currentPitch() != camera->targetPitch() ||
                                    camera->getDistance() != camera->targetDistance());
             ++i)
            view_->renderFrame();
        render();
    }
    void render()
    {
        for (int i = 0; i < 3; ++i) view_->renderFrame();
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // "button" is the one that caused the event and "held" the ones down after it: a press has
        // left in both, a release has left and none, and a move has none as its cause. The event
        // is handled before sendEvent returns.
        QMouseEvent event(type, QPointF(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view_, &event);
    }
    void drag(QPoint from, QPoint to)
    {
        send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Ten equal steps with a frame after each, so that the view follows the movement as it
        // would a hand. A drag of 560 pixels moves 56 at a time, and the last step falls exactly
        // on the end point.
        for (int i = 1; i <= 10; ++i) {
            send(QEvent::MouseMove, from + (to - from) * i / 10, Qt::NoButton, Qt::LeftButton);
            view_->renderFrame();
        }
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        render();
    }
    void click(QPoint at)
    {
        // Press and release share the point of this first move, so the view sees no movement while
        // the button is down.
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // Where the engine draws the map point at the height.
    QPoint drawn(float x, float y, float height = 0)
    {
        // The engine's vertical axis is Y, so the map's y goes in as Z and the height in the
        // middle.
        const irr::core::position2di at = view_->frontEnd()->sceneManager()->getSceneCollisionManager()
                                              ->getScreenCoordinatesFrom3DPosition({x, height, y});
        return QPoint(at.X, at.Y);
    }
    // The band from the top left to the bottom right of the drawn points, 12 pixels out.
    void bandAround(std::initializer_list<QPoint> points)
    {
        // The list must not be empty, as the first point starts the box. Points at (100, 200) and
        // (300, 200) give a box from (88, 188) to (312, 212), so even a level line gets a band
        // with some height.
        QRect box(*points.begin(), QSize(1, 1));
        for (const QPoint& point : points) box |= QRect(point, QSize(1, 1));
        box.adjust(-12, -12, 12, 12);
        drag(box.topLeft(), box.bottomRight());
    }
    void selectLines()
    {
        // Clears what an earlier step pushed, so that the new select workmode sits directly on the
        // default one.
        workspace_->resetWorkmodes();
        const auto select = workspace_->createSelectWorkmode();
        select->setSelectableKind(SelectionKind::Tracks, 0xFF0000FF);
        select->setSelectableKind(SelectionKind::Walls, 0xFF00C0FF);
        workspace_->pushWorkmode(select);
    }
    size_t tracksSelected() { return workspace_->selectionOfKind(SelectionKind::Tracks).size(); }
    size_t areasSelected()
    {
        std::vector<RectangleArea> areas;
        workspace_->areaItemsOfKind(elevatorUsage, areas);
        return areas.size();
    }

    const boost::shared_ptr<context::ApplicationContext> context_ = context::getApplicationContext();
    const boost::shared_ptr<LayerManagerService> layers_ = LayerManagerService::create();
    FakeRobotData data_;
    StubMainWindowShell shell_;
    // Stays null until openView has initialized the view.
    boost::shared_ptr<WorkspaceService> workspace_;
    QWidget top_;
    CapturingMapView* view_ = nullptr;
};

TEST_F(RotatedViewSelection, a_track_and_an_elevator_area_select_by_click_and_band_as_drawn_at_any_rotation)
{
    openView();
    // Without this the test would go on with a null workspace after a failed opening.
    ASSERT_FALSE(HasFatalFailure());
    struct Turn {
        const char* name;
        QPoint dragBy;  // of the plain drag, pixels
    };
    const Turn turns[] = {
        {"unturned", {0, 0}},
        {"turned a quarter", {560, 0}},
        {"turned an eighth", {288, 0}},
        {"turned and tilted toward the top", {250, -230}},
        {"tilted across the track", {60, -240}},
        {"turned back and tilted toward the bottom", {-330, 240}},
    };
    const auto* camera = view_->frontEnd()->cameraAnimator();
    const QPoint centre(frameWidth / 2, frameHeight / 2);
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        // The drag has to reach the default workmode, which turns the view, where a select
        // workmode would take it as a band.
        workspace_->resetWorkmodes();
        // The drag is centred on the view to keep both ends inside it: 560 pixels run from 280
        // left of the centre to 280 right of it. It turns from the present angle, so the loop's
        // end must restore the opening view or the turns would add up.
        if (turn.dragBy != QPoint()) drag(centre - turn.dragBy / 2, centre + turn.dragBy / 2);

        selectLines();
        // Aims at x = 0.5, half-way along the track, at the height where it is drawn. In a tilted
        // view the same point at height 0 falls on another pixel.
        click(drawn(0.5f, 0.5f, trackTop));
        EXPECT_EQ(tracksSelected(), 1u) << "by click, yaw " << camera->currentYaw() << " pitch "
                                        << camera->currentPitch();
        // Otherwise the track selected by the click could pass for one selected by the band.
        workspace_->clearSelection();
        bandAround({drawn(-1, 0.5f), drawn(2, 0.5f)});
        EXPECT_EQ(tracksSelected(), 1u) << "by band, yaw " << camera->currentYaw() << " pitch " << camera->currentPitch();

        workspace_->resetWorkmodes();
        const auto areas = workspace_->createSelectRectangleAreaWorkmode("");
        areas->setSelectableKind(elevatorUsage, 0xFF00FF00);
        workspace_->pushWorkmode(areas);
        bandAround({drawn(-1, -1), drawn(1, -1)});
        EXPECT_EQ(areasSelected(), 1u) << "by band";
        workspace_->resetWorkmodes();
        // Back to the view as it opened.
        view_->frontEnd()->cameraAnimator()->setYaw(90, false);
        view_->frontEnd()->cameraAnimator()->setPitch(90, false);
        settle();
    }
}

TEST_F(RotatedViewSelection, a_band_in_a_turned_and_tilted_view_pictured)
{
    openView();
    ASSERT_FALSE(HasFatalFailure());
    view_->zoomBy(2);
    settle();
    const QPoint centre(frameWidth / 2, frameHeight / 2);
    // Moves by (250, -230), the same drag as "turned and tilted toward the top" above, but in a
    // view that has been zoomed first.
    drag(centre - QPoint(125, -115), centre + QPoint(125, -115));
    selectLines();
    const QPoint a = drawn(-1, 0.5f);
    const QPoint b = drawn(2, 0.5f);
    // After a turn either end may lie further left or higher on the screen, so the corners are put
    // in order before the box is widened.
    QRect box = QRect(a, b).normalized().adjusted(-12, -12, 12, 12);
    send(QEvent::MouseMove, box.topLeft(), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, box.topLeft(), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, box.bottomRight(), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, box.bottomRight(), Qt::LeftButton, Qt::NoButton);
    // The wall shares the track's line, so the same band has to select it as well.
    ASSERT_EQ(workspace_->selectionOfKind(SelectionKind::Walls).size(), 1u);
    render();
    // Makes sure that a whole frame was captured after the selection, before it is written out as
    // the picture.
    ASSERT_EQ(view_->frame.size(), QSize(frameWidth, frameHeight));
    view_->frame.save(screenshotPath(QStringLiteral("rotated_view_selection.png")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
