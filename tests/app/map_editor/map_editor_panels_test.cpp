/*
 * Exercises the editor form's tool panels by clicking their buttons and reading back button
 * states, docks and the edited map. Fake layer editors are registered with the view service before
 * the form is opened, and stand in for the dialogs that edit an area or a point of interest.
 * Selections are mostly written straight into the tool manager instead of being drawn on the map,
 * after which the button states must be refreshed by hand. Scenes are changed in the live model
 * before opening and checked in the form's own model afterwards. Some tests also save pictures of
 * the window.
 */
#include "map_editor/nrvn_map_editor_form.h"

#include "form_fixture.h"
#include "map_editor/artifact_usage_meta_type.h"
#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "map_editor/nvrn_points_manager_widget.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "views/nrvn_map_editor_map_view.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QSignalSpy>
#include <QTest>
#include <QAbstractItemView>
#include <QTimerEvent>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using Tool = MapEditorTool;

// FormFixture is a base class, so the services are running and the form is built before this
// constructor registers the editors. The form is opened later, by each test, which leaves time to
// change the editors or the scene.
class EditorPanels : public ::testing::Test, public FormFixture {
protected:
    EditorPanels()
    {
        // Kept by key so that a test can reach a fake: key 6, for one, serves the elevator areas.
        for (int key : {2, 4, 6, 10}) {
            auto editor = boost::make_shared<FakeAreaEditor>();
            areaEditors[key] = editor;
            service->registerLayerEditor(key, editor);
        }
        service->registerLayerEditor(8, poiEditor);
    }
    // The parameter hides the member of the same name: this->live is the data model, plain live
    // the flag for a live robot. A failed assertion here leaves this helper only, and the test
    // goes on.
    void open(bool live = true) { ASSERT_EQ(form->open(*this->live, live), 0); }
    void selectUsage(ArtifactUsage usage)
    {
        auto* box = ui().cmbBoxType;
        // The usage must be on offer in the opened selector: findData gives -1 for an unknown one,
        // and that index clears the selection.
        box->setCurrentIndex(box->findData(QVariant::fromValue(usage)));
    }
    // Returns a copy of the first area with this usage, so call it again after an edit to see the
    // new state. ADD_FAILURE is used because the fatal assertions cannot return from a function
    // that has a result.
    RectangleArea areaOf(ArtifactUsage usage)
    {
        const auto& map = edited().rectangleAreaMap;
        for (size_t i = 0; i < map.getAreaCount(); ++i)
            if (map.areaAt(i).usage == usage) return map.areaAt(i);
        ADD_FAILURE() << "no area of usage " << static_cast<int>(usage);
        return {};
    }
    // As the area select tool leaves it.
    void selectAreas(std::vector<RectangleArea> areas)
    {
        // Setting the check mark does not emit clicked(), so the slot is called by hand. The
        // selection is then assigned through a reference, which notifies nobody, hence the refresh
        // at the end.
        ui().btnRectSelect->setChecked(true);
        form->onBtnRectSelectClicked();
        form->toolManager().areaSelection() = std::move(areas);
        form->updateButtonStates();
    }

    std::map<int, boost::shared_ptr<FakeAreaEditor>> areaEditors;
    boost::shared_ptr<FakePoiEditor> poiEditor = boost::make_shared<FakePoiEditor>();
    ScriptedPromptRunner::Scope runner;
};

TEST_F(EditorPanels, without_a_robot_the_robot_buttons_are_off_whatever_the_flags)
{
    open();
    form->setControlFlags(0, true);
    // Shows that the flag did check the button while a robot was there; otherwise finding it
    // unchecked later would prove nothing.
    ASSERT_TRUE(ui().btnPauseMapping->isChecked());
    shell.selectRobot(nullptr, nullptr);
    form->updateButtonStates();
    for (QToolButton* button : {ui().btnDownloadFromKairon, ui().btnUploadToKairon, ui().btnUploadRobotPose,
                                ui().btnUploadHomeDockPose, ui().btnPauseMapping, ui().btnPauseLocalization})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(ui().btnPauseMapping->isChecked());
    EXPECT_FALSE(ui().btnPauseLocalization->isChecked());
    // Placing the home dock changes the edited map alone, so it stays available without a robot.
    EXPECT_TRUE(ui().btnInitHomeDockPose->isEnabled());
}

TEST_F(EditorPanels, wall_and_track_buttons_follow_the_lines_and_the_selection)
{
    open();
    EXPECT_TRUE(ui().btnSelectWall->isEnabled());
    EXPECT_TRUE(ui().btnClearWalls->isEnabled());
    EXPECT_FALSE(ui().btnMoveWall->isEnabled());
    ui().btnSelectWall->click();
    ASSERT_EQ(form->toolManager().currentTool(), Tool::SelectWall);
    // Stands in for picking the wall on the map. The selected line is a wall, so the track buttons
    // must stay off.
    form->toolManager().lineSelection() = {edited().virtualWalls[0]};
    form->updateButtonStates();
    EXPECT_TRUE(ui().btnMoveWall->isEnabled());
    EXPECT_TRUE(ui().btnEraseWall->isEnabled());
    EXPECT_FALSE(ui().btnMoveTrack->isEnabled());
    // Choosing another tool ends the selection, which turns the move button off again.
    ui().btnCurveWall->click();
    EXPECT_FALSE(ui().btnMoveWall->isEnabled());
    EXPECT_FALSE(ui().btnSelectWall->isChecked());
    // Unchecking the current tool's button returns to normal mode.
    ui().btnCurveWall->click();
    EXPECT_EQ(form->toolManager().currentTool(), Tool::Prepare);
    EXPECT_TRUE(ui().btnCmdNormalMode->isChecked());

    ui().btnSelectWall->click();
    form->toolManager().lineSelection() = {edited().virtualWalls[1]};
    form->updateButtonStates();
    ui().btnEraseWall->click();
    // The scene starts with three walls, and just the selected one goes.
    EXPECT_EQ(edited().virtualWalls.size(), 2u);
    EXPECT_TRUE(edited().virtualWallsChanged);
    EXPECT_EQ(form->toolManager().currentTool(), Tool::Prepare);
    // Clearing needs no selection, and with no track left there is nothing more to select or
    // clear.
    ui().btnClearTracks->click();
    EXPECT_TRUE(edited().virtualTracks.empty());
    EXPECT_FALSE(ui().btnSelectTrack->isEnabled());
    EXPECT_FALSE(ui().btnClearTracks->isEnabled());
}

TEST_F(EditorPanels, area_buttons_follow_the_count_of_selected_areas_and_the_usage)
{
    open();
    selectUsage(ArtifactUsage::ElevatorArea);
    selectAreas({});
    EXPECT_TRUE(ui().btnRectSelect->isEnabled());
    EXPECT_FALSE(ui().btnRectErase->isEnabled());
    // isHidden() reports what was asked of this button itself, whereas isVisible() would also
    // depend on its tab page being the current one.
    EXPECT_FALSE(ui().btnElePoints->isHidden());
    EXPECT_FALSE(ui().btnElePoints->isEnabled());
    EXPECT_TRUE(ui().btnRestrictedPoints->isHidden());

    const struct {
        int selected;
        bool edit;
        bool points;
    } cases[] = {{1, true, true}, {2, false, false}};
    for (const auto& c : cases) {
        // The same area is repeated, as the buttons go by the number selected. One area allows
        // editing and points; two still allow moving and erasing.
        selectAreas(std::vector<RectangleArea>(c.selected, areaOf(ArtifactUsage::ElevatorArea)));
        EXPECT_TRUE(ui().btnRectMove->isEnabled()) << c.selected;
        EXPECT_TRUE(ui().btnRectErase->isEnabled()) << c.selected;
        EXPECT_EQ(ui().btnRectEdit->isEnabled(), c.edit) << c.selected;
        EXPECT_EQ(ui().btnElePoints->isEnabled(), c.points) << c.selected;
    }

    // With no area left in the map the buttons must go off, although two areas were selected just
    // before.
    edited().rectangleAreaMap.clear();
    form->updateButtonStates();
    for (QToolButton* button : {ui().btnRectSelect, ui().btnRectMove, ui().btnRectEdit, ui().btnRectErase,
                                ui().btnRectClear})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(ui().btnElePoints->isHidden());
}

TEST_F(EditorPanels, clear_removes_only_the_areas_of_the_selected_usage)
{
    // Put into the live model before opening, since the editor takes its scene from there. It is
    // the scene's one forbidden area, so clearing that usage lowers the count by exactly one.
    RectangleArea forbidden(core::Vector2f(0, 5), core::Vector2f(2, 5), 0.5f, ArtifactUsage::ForbiddenArea);
    forbidden.id = 20;
    live->data().rectangleAreaMap.appendAreas({forbidden});
    open();
    const size_t before = edited().rectangleAreaMap.getAreaCount();
    selectUsage(ArtifactUsage::ForbiddenArea);
    ui().btnRectClear->click();
    EXPECT_EQ(edited().rectangleAreaMap.getAreaCount(), before - 1);
    EXPECT_TRUE(edited().rectangleAreasChanged);
}

TEST_F(EditorPanels, offline_the_selector_offers_neither_elevator_nor_restricted_areas)
{
    // Leaves the editors at keys 2, 6 and 10. Of these only the one at key 2 is offered offline,
    // so the list shrinks to a single entry.
    service->unregisterLayerEditor(4);
    open(false);
    ASSERT_EQ(ui().cmbBoxType->count(), 1);
    EXPECT_EQ(ui().cmbBoxType->itemText(0), "Schedule Area");
    EXPECT_EQ(ui().cmbBoxType->currentIndex(), 0);
}

TEST_F(EditorPanels, live_the_selector_lists_every_area_editor_in_key_order)
{
    open();
    QStringList names;
    for (int i = 0; i < ui().cmbBoxType->count(); ++i) names << ui().cmbBoxType->itemText(i);
    // Names follow the keys 2, 4, 6 and 10.
    EXPECT_EQ(names, QStringList({"Schedule Area", "Forbidden Area", "Elevator Area", "Restricted Area"}));
}

// The selector stays 120 pixels wide; its open list shows every kind whole.
TEST_F(EditorPanels, the_open_area_type_list_shows_each_name_whole)
{
    // Two more editors make six entries; they have to be registered before the form opens and
    // fills the selector.
    for (int key : {7, 9}) service->registerLayerEditor(key, boost::make_shared<FakeAreaEditor>());
    const ProgramStyleSheet look;
    open();
    form->resize(1265, 600);
    // The selector must be on the current tab page, or it would not be visible and could not open
    // its list properly.
    ui().mapEditorTabWidget->setCurrentWidget(ui().tabRectangleArea);
    form->show();
    QComboBox* box = ui().cmbBoxType;
    ASSERT_EQ(box->count(), 6);
    EXPECT_EQ(box->size(), QSize(120, 30));
    box->showPopup();
    QAbstractItemView* list = box->view();
    // The list is a window of its own and has to be exposed before its picture is taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // A shortened name's ink ends short of the whole name's width.
    const QImage picture = list->viewport()->grab().toImage();
    for (int row = 0; row < box->count(); ++row) {
        const QModelIndex item = list->model()->index(row, 0);
        SCOPED_TRACE(item.data().toString().toStdString());
        const QRect rect = list->visualRect(item);
        // Sampled near the row's right end, taken to be free of text, so the check adapts to the
        // row's own colour.
        const QRgb background = picture.pixel(rect.right() - 1, rect.top() + 1);
        // The bounds start crossed over. A row where no pixel is more than 60 grey levels brighter
        // than the background keeps them so, gets a negative width and fails.
        int left = rect.right(), right = rect.left();
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (qGray(picture.pixel(x, y)) - qGray(background) > 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Ink is a little narrower than the advance width, so four pixels are allowed for: a name
        // 100 pixels wide needs ink spanning at least 96.
        EXPECT_GE(right - left + 4, list->fontMetrics().horizontalAdvance(item.data().toString()));
    }
    EXPECT_FALSE(saveScreenshot(*list->window(), "map_editor_area_types").empty());
    box->hidePopup();
}

TEST_F(EditorPanels, the_elevator_points_docks_open_for_one_elevator_area_and_close_otherwise)
{
    // Gives the fake access to the view service, through which the picture below gets its areas
    // drawn.
    areaEditors[6]->view = service.get();
    open();
    form->resize(1265, 600);
    ui().mapEditorTabWidget->setCurrentWidget(ui().tabRectangleArea);
    selectUsage(ArtifactUsage::ElevatorArea);
    selectAreas({areaOf(ArtifactUsage::ElevatorArea)});
    ASSERT_TRUE(ui().btnElePoints->isEnabled());
    ui().btnElePoints->click();
    // The area editor shows the selected area; the view is moved to it.
    service->setRectangleAreas(6, form->toolManager().areaSelection());
    ui().nrvnMapView->translateCamera(300, 300, 25, 50);
    EXPECT_TRUE(ui().frontEleSchePointsDock->isVisible());
    EXPECT_TRUE(ui().rearEleSchePointsDock->isVisible());
    EXPECT_EQ(ui().frontElePointsListWidget->names(), QStringList({"Front-2nd", "Front-3rd"}));
    EXPECT_EQ(ui().rearElePointsListWidget->names(), QStringList({"Rear-2nd"}));
    EXPECT_FALSE(saveScreenshot(*form, "elevator_points").empty());

    // A point created on the map is written back into the area.
    ui().rearElePointsListWidget->createAction()->setChecked(true);
    emit ui().nrvnMapView->signalMouseReleased(0, 0, QPointF(6.5, -6.5));
    std::vector<core::Location> rear;
    // The area is fetched anew, since copies taken before the click do not have the new point. The
    // old rear point stays first and the new one follows it.
    ASSERT_TRUE(readLocationsFromMetadata(areaOf(ArtifactUsage::ElevatorArea).metadata,
                                          "elevator_extra_rear_scheduling_points", rear));
    ASSERT_EQ(rear.size(), 2u);
    EXPECT_EQ(rear[1].x, 6.5);
    // The selection holds its own copy of the area and must be brought up to date too, or a later
    // edit would start from old points.
    EXPECT_EQ(form->toolManager().areaSelection().front().metadata, areaOf(ArtifactUsage::ElevatorArea).metadata);

    // Leaving the select tool closes every dock.
    ui().btnRectSelect->click();
    EXPECT_FALSE(ui().frontEleSchePointsDock->isVisible());
    EXPECT_FALSE(ui().btnElePoints->isChecked());

    selectAreas({areaOf(ArtifactUsage::ScheduleArea)});
    // Clicking a disabled button does nothing. Enabling it by force lets the click through, so
    // that the handler itself has to refuse an area that is no elevator.
    ui().btnElePoints->setEnabled(true);
    ui().btnElePoints->click();
    EXPECT_FALSE(ui().frontEleSchePointsDock->isVisible());
    EXPECT_FALSE(ui().rearEleSchePointsDock->isVisible());
}

TEST_F(EditorPanels, editing_an_area_replaces_it_and_reloads_an_open_points_dock)
{
    open();
    selectUsage(ArtifactUsage::ElevatorArea);
    selectAreas({areaOf(ArtifactUsage::ElevatorArea)});
    ui().btnElePoints->click();
    // Both docks start open, so the rear one being closed at the end is the result of the edit.
    ASSERT_TRUE(ui().rearEleSchePointsDock->isVisible());
    // Runs in place of the edit dialog and changes the area it is handed. With this door type the
    // rear dock has to close and the front one stay.
    areaEditors[6]->edit = [](RectangleArea& area) { area.metadata["elevator_door_type"] = "0"; };
    ui().btnRectEdit->click();
    EXPECT_EQ(areaOf(ArtifactUsage::ElevatorArea).metadata.at("elevator_door_type"), "0");
    EXPECT_FALSE(ui().rearEleSchePointsDock->isVisible());
    EXPECT_TRUE(ui().frontEleSchePointsDock->isVisible());
    EXPECT_EQ(areaEditors[6]->selected.size(), 1u);
}

TEST_F(EditorPanels, a_renamed_poi_replaces_the_old_one_and_a_taken_name_is_refused)
{
    core::PoseEntry a;
    a.name = "kitchen";
    core::PoseEntry b;
    b.name = "lobby";
    // The map is keyed by name, so a rename has to move the entry to another key and not just
    // change the name inside it.
    live->data().pois = {{a.name, a}, {b.name, b}};
    open();
    EXPECT_FALSE(ui().btnPoiEdit->isEnabled());
    ui().btnPoiSelect->click();
    form->toolManager().poiSelection() = {a};
    form->updateButtonStates();
    EXPECT_TRUE(ui().btnPoiEdit->isEnabled());
    QSignalSpy changed(form.get(), &NrvnMapEditorForm::signalArtifactChanged);

    // The name belongs to the other point. Accepting it would overwrite that entry and lose a
    // point, so nothing may change and no change signal may be sent.
    poiEditor->edit = [](core::PoseEntry& poi) { poi.name = "lobby"; };
    ui().btnPoiEdit->click();
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(runner->boxes().size(), 1u);
    EXPECT_EQ(runner->boxes()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(runner->boxes()[0].title + ": " + runner->boxes()[0].text,
              "Edit POI: A point of interest named \"lobby\" exists already.");
    EXPECT_EQ(edited().pois.size(), 2u);

    poiEditor->edit = [](core::PoseEntry& poi) {
        poi.name = "canteen";
        poi.pose.x = 4;
    };
    ui().btnPoiEdit->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edited().pois.count("kitchen"), 0u);
    // A fatal check, because at() on the next line throws when the entry is missing.
    ASSERT_EQ(edited().pois.count("canteen"), 1u);
    EXPECT_EQ(edited().pois.at("canteen").pose.x, 4);

    // Without an edit function the fake reports a cancelled dialog, and the signal count has to
    // stay at 1.
    poiEditor->edit = nullptr;  // cancelled
    ui().btnPoiEdit->click();
    EXPECT_EQ(changed.count(), 1);

    // The selection was made as "kitchen". That erasing removes "canteen" shows that the rename
    // was carried over into the selection.
    ui().btnPoiErase->click();
    EXPECT_EQ(edited().pois.count("canteen"), 0u);
    ui().btnPoiClear->click();
    EXPECT_TRUE(edited().pois.empty());
    // Nothing is left to select, but adding must stay possible or an emptied map could not be
    // filled again.
    EXPECT_FALSE(ui().btnPoiSelect->isEnabled());
    EXPECT_TRUE(ui().btnPoiAdd->isEnabled());
}

TEST_F(EditorPanels, the_dock_eraser_needs_two_docks)
{
    // Cut down to one dock before opening; the init button then adds a second, which turns the
    // eraser on.
    live->data().homeDocks.resize(1);
    open();
    EXPECT_FALSE(ui().btnEraseHomeDock->isEnabled());
    ui().btnInitHomeDockPose->click();
    EXPECT_TRUE(ui().btnEraseHomeDock->isEnabled());
}

// The whole window on the realistic map with one wall selected, the robot
// having driven on since the window opened: its scan still lies on the walls.
TEST(EditorWindowScreenshot, the_window_on_a_realistic_map)
{
    FormFixture fixture(2000);
    for (int key : {2, 6}) fixture.service->registerLayerEditor(key, boost::make_shared<FakeAreaEditor>());
    auto& form = *fixture.form;
    form.resize(1265, 600);
    ASSERT_EQ(form.open(*fixture.live, true), 0);
    core::Pose later;
    later.x = 3;
    later.y = 2.5;
    later.yaw = 2.2;
    // The scan is computed from the same later pose that is passed with it. A scan from one pose
    // shown at another would lie beside the walls.
    form.setLiveLaserScan(gridScan(fixture.live->data(), later), later);
    // Sent by hand so that the form takes in the new scan and pose now, without waiting for its
    // timer.
    QTimerEvent tick(form.liveTimerId());
    QCoreApplication::sendEvent(&form, &tick);
    form.setControlFlags(3, true);
    form.ui().mapEditorTabWidget->setCurrentWidget(form.ui().tabVirtualWall);
    form.ui().btnSelectWall->click();
    // Selected after the click on the select button, since changing the tool can drop a selection.
    form.toolManager().lineSelection() = {fixture.edited().virtualWalls[1]};
    form.updateButtonStates();
    form.ui().nrvnMapView->centerOnRobot();
    form.onRealPosOfMapView(QPointF(1, 1));
    EXPECT_TRUE(form.ui().btnMoveWall->isEnabled());
    EXPECT_FALSE(saveScreenshot(form, "map_editor").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
