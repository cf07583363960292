#include "map_editor/nrvn_map_editor_form.h"

#include "form_fixture.h"
#include "map_editor/nvrn_points_manager_widget.h"
#include "support/app/message_box_closer.h"
#include "support/app/scripted_prompt_runner.h"
#include "views/nrvn_map_editor_map_view.h"

#include <QComboBox>
#include <QDockWidget>
#include <QAction>
#include <QLabel>
#include <QTranslator>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimerEvent>
#include <QToolButton>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using features::artifact_provider::ArtifactUsage;

class EditorForm : public ::testing::Test, public FormFixture {
protected:
    // A failed ASSERT leaves only this helper, so the calling test still runs on; the result is
    // checked here to name the cause.
    void openLive() { ASSERT_EQ(form->open(*live, true), 0); }
    void openOffline() { ASSERT_EQ(form->open(*live, false), 0); }
    // Keys are sent one by one so that a validator on the field sees them, which setText would
    // bypass. The signal is emitted by hand because key clicks alone do not finish the editing.
    void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
        QMetaObject::invokeMethod(edit, "editingFinished");
    }
    // Sends the form its own timer's id, so a live tick happens at once and at a known point of
    // the test instead of whenever the real timer fires.
    void tick()
    {
        QTimerEvent event(form->liveTimerId());
        QCoreApplication::sendEvent(form.get(), &event);
    }
    // While this lives, prompts are collected in runner->boxes() and none of them blocks the test.
    ScriptedPromptRunner::Scope runner;
};

TEST_F(EditorForm, live_opening_follows_the_laser_while_pose_map_and_walls_stay)
{
    openLive();
    EXPECT_NE(form->liveTimerId(), 0);
    EXPECT_EQ(edited().virtualWalls.size(), 3u);
    EXPECT_EQ(form->ui().nrvnMapView->dataModel(), form->dataModel().get());
    // The live pose and walls change together with the scan, to show that a tick takes over the
    // scan and its pose but leaves the edited pose at 1 and the three walls alone.
    live->data().pose.x = 7;
    live->data().virtualWalls.clear();
    features::system_resource::LaserPoint point{3, 0.5f, true};
    core::Pose scanPose;
    scanPose.x = 7;
    form->setLiveLaserScan({point}, scanPose);
    // Still the 360 points from opening: setLiveLaserScan only keeps the scan, and the next tick
    // puts it into the edited copy.
    EXPECT_EQ(edited().laserPoints.size(), 360u);
    tick();
    ASSERT_EQ(edited().laserPoints.size(), 1u);
    EXPECT_EQ(edited().laserScanPose.x, 7);
    EXPECT_EQ(edited().pose.x, 1);
    EXPECT_EQ(edited().virtualWalls.size(), 3u);
    // Another timer's event is not the live tick.
    form->setLiveLaserScan({}, scanPose);
    QTimerEvent other(form->liveTimerId() + 1000);
    QCoreApplication::sendEvent(form.get(), &other);
    EXPECT_EQ(edited().laserPoints.size(), 1u);
}

TEST_F(EditorForm, the_live_timer_ticks_within_its_period)
{
    openLive();
    // An empty scan makes the tick visible, since opening has filled the copy with points. Here
    // the real timer has to fire, within the two seconds allowed.
    form->setLiveLaserScan({}, core::Pose());
    EXPECT_TRUE(QTest::qWaitFor([&] { return edited().laserPoints.empty(); }, 2000));
}

TEST_F(EditorForm, offline_opening_has_no_timer_and_offers_no_robot_or_load)
{
    // The selection is cleared before opening, so the buttons are judged from the start without a
    // robot.
    shell.selectRobot(nullptr, nullptr);
    openOffline();
    EXPECT_EQ(form->liveTimerId(), 0);
    for (QToolButton* button : {ui().btnDownloadFromKairon, ui().btnUploadToKairon, ui().btnUploadRobotPose,
                                ui().btnUploadHomeDockPose, ui().btnPauseMapping, ui().btnPauseLocalization})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(ui().btnPauseMapping->isChecked());
    EXPECT_EQ(ui().btnSaveFile->text(), "Save");
    EXPECT_TRUE(ui().btnLoadFile->isHidden());
}

TEST_F(EditorForm, pause_buttons_follow_the_flags_and_change_only_on_new_flags_unless_forced)
{
    openLive();
    // A set bit means running and a checked button means paused. Flags 0 therefore check both
    // buttons and 3 unchecks both, while 1 leaves mapping running and localization paused, as the
    // end of this test shows.
    form->setControlFlags(0, false);
    EXPECT_TRUE(ui().btnPauseMapping->isChecked());
    EXPECT_TRUE(ui().btnPauseLocalization->isChecked());
    form->setControlFlags(3, false);
    EXPECT_FALSE(ui().btnPauseMapping->isChecked());
    EXPECT_FALSE(ui().btnPauseLocalization->isChecked());
    // Stands for a click by the user. Repeating the flags 3 must not undo it, because unforced
    // flags equal to the last ones are ignored; the forced call resets the button.
    ui().btnPauseMapping->setChecked(true);
    form->setControlFlags(3, false);
    EXPECT_TRUE(ui().btnPauseMapping->isChecked());
    form->setControlFlags(3, true);
    EXPECT_FALSE(ui().btnPauseMapping->isChecked());
    form->setControlFlags(1, false);
    EXPECT_FALSE(ui().btnPauseMapping->isChecked());
    EXPECT_TRUE(ui().btnPauseLocalization->isChecked());
}

TEST_F(EditorForm, uploads_downloads_and_pauses_reach_the_robot_with_their_arguments)
{
    openLive();
    ui().btnUploadToKairon->click();
    type(ui().ledtRobotX, "1.5");
    // The field is in degrees and the robot gets radians, so 90 arrives as 1.5708. The y of 1 in
    // the journal was not typed and comes from the edited pose.
    type(ui().ledtRobotYaw, "90");
    ui().btnUploadRobotPose->click();
    // setChecked emits no clicked signal and only fixes the starting state, which click() then
    // toggles. Mapping goes from unchecked to checked and is switched off; localization goes the
    // other way and is switched on.
    ui().btnPauseMapping->setChecked(false);
    ui().btnPauseMapping->click();
    ui().btnPauseLocalization->setChecked(true);
    ui().btnPauseLocalization->click();
    EXPECT_THAT(handler->journal(), ElementsAre("uploadMap 3 walls", "uploadRobotPose 1.5 1 1.5708"));
    EXPECT_THAT(handler->parents(), ElementsAre(form.get(), form.get()));
    EXPECT_THAT(controller->journalOf({"setMapUpdate", "setMapLocalization"}),
                ElementsAre("setMapUpdate false 0", "setMapLocalization true"));

    // The copy is emptied and the source grown, so the five walls afterwards can only come from
    // the download.
    edited().virtualWalls.clear();
    live->data().virtualWalls.resize(5);
    ui().btnDownloadFromKairon->click();
    EXPECT_EQ(edited().virtualWalls.size(), 5u);
    EXPECT_EQ(form->toolManager().currentTool(), MapEditorTool::Prepare);

    // Not connected: nothing is sent.
    controller->setConnected(false);
    // The count stays at the two uploads made above.
    ui().btnUploadToKairon->click();
    EXPECT_EQ(handler->journal().size(), 2u);
}

// While the main window's robot is retried, silent, gone or unselected, the
// editor draws no scan of it and offers none of its requests; the edited
// copy's robot pose is map data and stays. The robot back, both come back.
TEST_F(EditorForm, the_live_scan_and_the_robot_buttons_go_while_the_robot_does_not_answer)
{
    // answering(false) takes the robot away in one particular manner and answering(true) restores
    // it, so the cases can share one open form.
    struct Case {
        const char* name;
        std::function<void(bool)> answering;
    };
    const auto robot = boost::make_shared<StandInRobot>();
    const std::vector<Case> cases{
        {"retried or not answering", [&](bool on) { live->setStatusKnown(on); }},
        {"connection lost", [&](bool on) { controller->setConnected(on); }},
        {"no robot selected", [&](bool on) { shell.selectRobot(on ? robot : nullptr, on ? controller : nullptr); }},
    };
    openLive();
    const features::system_resource::LaserPoint point{3, 0.5f, true};
    const QToolButton* robotButtons[] = {ui().btnDownloadFromKairon, ui().btnUploadToKairon, ui().btnUploadRobotPose,
                                         ui().btnUploadHomeDockPose, ui().btnPauseMapping, ui().btnPauseLocalization};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round first proves the working state, so that a loss left over from the previous
        // case would be noticed here.
        form->setLiveLaserScan({point}, core::Pose());
        tick();
        ASSERT_EQ(edited().laserPoints.size(), 1u);
        for (const QToolButton* button : robotButtons) EXPECT_TRUE(button->isEnabled());

        c.answering(false);
        // The form notices the loss on its tick, which clears the scan and disables the buttons.
        tick();
        EXPECT_THAT(edited().laserPoints, IsEmpty());
        for (const QToolButton* button : robotButtons)
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_EQ(edited().pose.x, 1);
        // A click that came before the tick copies nothing either.
        live->data().virtualWalls.resize(5);
        // The slots are called directly because click() does nothing on a disabled button. With
        // five live walls against three edited ones, a copy that slipped through would show in the
        // count.
        form->onBtnDownloadFromKaironClicked();
        form->onBtnUploadToKaironClicked();
        EXPECT_EQ(edited().virtualWalls.size(), 3u);
        EXPECT_THAT(handler->journal(), IsEmpty());
        // Back to the three walls of the opening, ready for the next case.
        live->data().virtualWalls.resize(3);

        c.answering(true);
        tick();
        // No scan has been handed over since the loss, so this is the earlier one, kept by the
        // form and shown again.
        EXPECT_EQ(edited().laserPoints.size(), 1u);
        EXPECT_TRUE(ui().btnDownloadFromKairon->isEnabled());
    }
}

TEST_F(EditorForm, a_home_dock_upload_without_a_description_is_refused_through_the_seam)
{
    openLive();
    ASSERT_FALSE(edited().homeDockDesc);
    // A dash in the fields stands for a missing dock description.
    EXPECT_EQ(ui().ledtHomeDockX->text(), "-");
    ui().btnUploadHomeDockPose->click();
    ASSERT_EQ(runner->boxes().size(), 1u);
    EXPECT_EQ(runner->boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(runner->boxes()[0].title, "Upload Home Pose to Kairon Failed");
    EXPECT_EQ(runner->boxes()[0].text, "Home dock does not exist");
    EXPECT_THAT(handler->journal(), IsEmpty());

    // One edit finished while the others read "-" removes the dock again: all three first.
    ui().ledtHomeDockX->setText("2");
    ui().ledtHomeDockY->setText("-1");
    ui().ledtHomeDockYaw->setText("180");
    // The upload takes the dock from the field texts: 180 degrees are sent as 3.14159, and a
    // description now exists in the edited copy.
    ui().btnUploadHomeDockPose->click();
    EXPECT_THAT(handler->journal(), ElementsAre("uploadHomeDockPose 2 -1 3.14159"));
    ASSERT_TRUE(edited().homeDockDesc);
    // The length of a newly made description: 0.46 held as a float and widened to double, hence
    // the exact digits.
    EXPECT_EQ(edited().homeDockDesc->length, 0.46000000834465027);
    EXPECT_EQ(edited().homeDockDesc->name, "");
}

TEST_F(EditorForm, editing_the_home_dock_keeps_its_name_and_length_and_clearing_removes_it)
{
    core::HomeDesc desc;
    desc.name = "charger";
    desc.length = 0.6;
    live->data().homeDockDesc = desc;
    openLive();
    // Only x is typed; name and length have no field here and must survive from the existing
    // description.
    type(ui().ledtHomeDockX, "1.25");
    ASSERT_TRUE(edited().homeDockDesc);
    EXPECT_EQ(edited().homeDockDesc->name, "charger");
    EXPECT_EQ(edited().homeDockDesc->length, 0.6);
    EXPECT_EQ(edited().homeDockDesc->pose.x, 1.25);
    // One field without a number is enough to drop the whole description, after which all three
    // fields show the dash.
    type(ui().ledtHomeDockY, "");
    EXPECT_FALSE(edited().homeDockDesc);
    for (QLineEdit* edit : {ui().ledtHomeDockX, ui().ledtHomeDockY, ui().ledtHomeDockYaw})
        EXPECT_EQ(edit->text(), "-");
}

TEST_F(EditorForm, adding_home_docks_gives_distinct_uuid_names)
{
    openLive();
    const size_t before = edited().homeDocks.size();
    ui().btnInitHomeDockPose->click();
    ui().btnInitHomeDockPose->click();
    ASSERT_EQ(edited().homeDocks.size(), before + 2);
    const auto& a = edited().homeDocks[before];
    const auto& b = edited().homeDocks[before + 1];
    // The layout of a random (version 4) UUID: the third group starts with 4 and the fourth with
    // 8, 9, a or b.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(a.name, uuid)) << a.name;
    EXPECT_NE(a.name, b.name);
    // The display name drops the first eight hex digits and so begins with the hyphen after them,
    // 28 of the 36 characters.
    EXPECT_EQ(a.metadata.at("display_name"), a.name.substr(8));
    EXPECT_EQ(ui().ledtHomeDockX->text(), "0");
    EXPECT_TRUE(ui().btnEraseHomeDock->isEnabled());
}

TEST_F(EditorForm, typing_the_lower_left_corner_moves_every_layer_to_whole_cells)
{
    openLive();
    const auto known = edited().exploreMap.getWholeArea();  // -10 with 400 cells
    ASSERT_FLOAT_EQ(known.x, -10);
    // Moving the corner from -10 to 1.5 is a shift of 11.5, which the walls must follow: the first
    // one starts at -3 and ends up at 8.5.
    type(ui().ledtMapLeftLowerX, "1.5");
    EXPECT_FLOAT_EQ(edited().exploreMap.getWholeArea().x, 1.5f);
    EXPECT_FLOAT_EQ(edited().virtualWalls[0].startX, -3 + 11.5f);
    EXPECT_EQ(ui().ledtMapLeftLowerX->text(), "1.5");
    EXPECT_EQ(ui().ledtMapOriginDX->text(), "0");
}

TEST_F(EditorForm, text_that_is_not_a_number_is_not_applied)
{
    openLive();
    type(ui().ledtRobotX, "1,5");
    EXPECT_EQ(edited().pose.x, 1);
    ui().ledtRobotX->setText("abc");  // past the validator
    // Neither bad text may reach the robot, so the upload carries the unchanged 1 and 1. A yaw of
    // 0.3 reads 17.1887 degrees in its field and comes back as about 0.299999.
    ui().btnUploadRobotPose->click();
    // The yaw goes through its six-digit degree text.
    EXPECT_THAT(handler->journal(), ElementsAre(::testing::StartsWith("uploadRobotPose 1 1 0.29999")));
    type(ui().ledtMapLeftLowerX, "x");
    EXPECT_FLOAT_EQ(edited().exploreMap.getWholeArea().x, -10);
}

TEST_F(EditorForm, numbers_stay_in_the_c_format_under_a_german_locale)
{
    // Holds the current default locale, which is restored at the end because the setting is global
    // to the process and would reach later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German writes this number as 1,25, so a field formatted with the default locale would fail
    // the check below.
    live->data().pose.x = 1.25;
    openLive();
    EXPECT_EQ(ui().ledtRobotX->text(), "1.25");
    type(ui().ledtRobotY, "2.5");
    EXPECT_EQ(edited().pose.y, 2.5);
    form->ui().nrvnMapView->zoomBy(-2);
    QLocale::setDefault(before);
}

TEST_F(EditorForm, the_status_bar_shows_the_cursor_and_the_zoom)
{
    openLive();
    form->onRealPosOfMapView(QPointF(1.23456, -2));
    // Coordinates are rounded to three decimals, so 1.23456 reads 1.235.
    EXPECT_EQ(ui().statusBar->currentMessage(), "(1.235, -2.000)");
    // Starting from 1, each step out raises the divisor: 1/2, then 1/3. The three steps in below
    // pass 1/2 and 1 and end at 2.
    ui().btnZoomOut->click();
    ui().btnZoomOut->click();
    auto* zoom = ui().statusBar->findChild<QLabel*>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->text(), "1/3 x ");
    ui().btnZoomIn->click();
    ui().btnZoomIn->click();
    ui().btnZoomIn->click();
    EXPECT_EQ(zoom->text(), "2 x ");
}

TEST_F(EditorForm, a_dock_request_needs_a_selected_dock)
{
    openLive();
    const auto docks = edited().homeDocks;
    // Nothing is selected yet, so the request has no dock to move and is dropped.
    emit form->signalReqModifyHomeDockPose(5, 5, 0);
    EXPECT_EQ(edited().homeDocks[0].pose.x, docks[0].pose.x);
    auto& view = *form->ui().nrvnMapView;
    view.zoomBy(-1);
    QPointF at;
    const float second[2] = {8, -2.3f};
    // The screen point is computed from the map position (8, -2.3), so the test does not depend on
    // the size of the view.
    view.mapToScreen(at, second);
    // More than a check: hitting the dock's body also selects it, and the next request needs that
    // selection.
    ASSERT_EQ(view.hitTest(at.toPoint()), MapEditorHit::HomeDockBody);
    emit form->signalReqModifyHomeDockPose(5, 5, 0.5);
    EXPECT_EQ(edited().homeDocks[1].pose.x, 5);
    EXPECT_EQ(edited().homeDocks[1].pose.yaw, 0.5);
    EXPECT_EQ(edited().homeDocks[0].pose.x, docks[0].pose.x);
}

TEST_F(EditorForm, an_eraser_stroke_paints_the_cells_within_its_radius)
{
    openLive();
    auto& grid = edited().exploreMap;
    // The wall cells along x = 0 (a room wall at 8 m spacing from -16).
    ASSERT_LT(grid.getCellAt(0.02f, 2.0f), 0);
    // The stroke runs from y 1.8 to 2.2 with radius 0.3, so it covers 1.5 to 2.5. The cell at 1.6
    // lies beyond the stroke's end but within the radius and is painted; the one at 2.8 keeps its
    // negative wall value.
    form->paintEraserStroke({QPointF(0, 1.8), QPointF(0, 2.2)}, 127, 0.3f);
    EXPECT_EQ(grid.getCellAt(0.02f, 2.0f), 127);
    EXPECT_EQ(grid.getCellAt(0.02f, 1.6f), 127);
    EXPECT_LT(grid.getCellAt(0.02f, 2.8f), 0);
    EXPECT_EQ(form->ui().nrvnMapView->mapImage()->width(), grid.getDimension().x());
}

TEST_F(EditorForm, closing_tells_the_main_window)
{
    openLive();
    form->close();
    EXPECT_EQ(shell.editorCloses(), 1);
}

// Marks every text of the two contexts the window's translations are filed under.
class MarkingTranslator : public QTranslator {
public:
    // For other contexts a null string is returned, which Qt takes as no translation, so those
    // texts stay unmarked.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString name(context);
        if (name == "NrvnMapEditorForm" || name == "NvrnPointsManagerWidget") return "~" + QString(source);
        return QString();
    }
};

TEST(EditorFormTexts, texts_are_translated_in_the_window_s_own_contexts)
{
    MarkingTranslator translator;
    // Installed before the form is built, because its texts are looked up during construction.
    QCoreApplication::installTranslator(&translator);
    FormFixture fixture;
    const auto& ui = fixture.form->ui();
    EXPECT_EQ(ui.btnRectAdd->text(), "~Add");
    EXPECT_EQ(fixture.form->windowTitle(), "~Norvane Map Editor");
    EXPECT_EQ(NrvnMapEditorForm::areaTypeName(6), "~Elevator Area");
    EXPECT_EQ(ui.frontElePointsListWidget->createAction()->text(), "~Create");
    EXPECT_EQ(ui.frontElePointsListWidget->editAction()->text(), "~Edit...");
    // Without this the translator would stay installed for the tests that follow.
    QCoreApplication::removeTranslator(&translator);
}

// The real box, through the Qt runner, closed by the closer.
TEST(EditorFormBox, the_missing_home_dock_box_is_a_real_critical_box)
{
    // No scripted runner is set up here, so the prompt goes to Qt.
    FormFixture fixture;
    ASSERT_EQ(fixture.form->open(*fixture.live, true), 0);
    // Has to exist before the click, since a modal box holds up the click until something closes
    // it.
    MessageBoxCloser closer;
    fixture.form->ui().btnUploadHomeDockPose->click();
    ASSERT_THAT(closer.boxes, ElementsAre("Upload Home Pose to Kairon Failed: Home dock does not exist"));
    EXPECT_THAT(fixture.handler->journal(), IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
