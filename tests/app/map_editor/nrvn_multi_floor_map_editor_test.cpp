/*
 * Drives the multi-floor map editor through its buttons, tabs and view signals, then checks the
 * floor table, the attributes line, the message boxes and the calls the shell recorded. Floors are
 * written to files first and added through addFloor, after which a test selects a tab and clicks.
 * An edit runs in two halves: the click hands the floor to the shell, and finishFloorEdit later
 * brings back a model and a composite map. Between the halves the tests switch tabs, remove the
 * floor or destroy the editor, because the result must follow the floor and not the current tab.
 */
#include "multi_floor_fixture.h"

#include "robot_platforms/objects/unknown_map_layer.h"
#include "support/source_log_capture.h"
#include "views/nrvn_map_editor_map_view.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;

class MultiFloorEditor : public MultiFloorFixture {
protected:
    // Default floor "2" (no building) and floor East-3 at (1.5, -2, 0.25).
    void addTwoFloors()
    {
        // These three numbers recur in elevatorSeenThrough below and in the attributes line
        // expected for East-3, so change them together.
        writeToolAnswer(1.5f, -2, 0.25f);
        addFloor(writeFloorFile("ground.nvcm"), "2");
        FloorScene east;
        east.elevatorSeenThrough = FloorTransform{1.5f, -2, 0.25f};
        addFloor(writeFloorFile("east.nvcm", east), "3", "East");
        // A failed ASSERT leaves this helper but not the calling test, which then runs on with
        // fewer floors; the box texts printed here tell what the editor reported.
        ASSERT_EQ(editor->floorKeys(), (QStringList{"2", "East-3"})) << ::testing::PrintToString(boxTexts());
    }
    QString attributes() const { return editor->ui().lineEditAttrs->text(); }
};

TEST_F(MultiFloorEditor, opens_empty_and_names_its_widgets)
{
    EXPECT_EQ(editor->windowTitle(), "Multi-Floor Map Editor");
    EXPECT_EQ(editor->size(), QSize(831, 600));
    EXPECT_EQ(editor->ui().multiMapViewWidget->count(), 0);
    EXPECT_TRUE(editor->ui().multiMapViewWidget->isMovable());
    EXPECT_TRUE(editor->ui().lineEditAttrs->isReadOnly());
    EXPECT_EQ(editor->ui().label_5->text(), QString::fromUtf8("Attributes\xef\xbc\x9a"));
    EXPECT_EQ(editor->openDirectory(), QDir::homePath());
    QStringList texts;
    // Joining name and text lets one comparison pin the order, the names and the labels, down to
    // the trailing blank in "Add \nFloor".
    for (QToolButton* button : editor->ui().buttons()) texts.push_back(button->objectName() + "=" + button->text());
    EXPECT_EQ(texts, (QStringList{"btnSaveFile=Save to\nFile", "btnLoadFile=Load from\nFile",
                                  "btnSaveFloorMap=Save\nFloor", "btnAddFloorMap=Add \nFloor",
                                  "btnRemoveFloorMap=Remove\nFloor", "btnReplaceFloorMap=Replace \nFloor",
                                  "btnEditFloorMap=Edit\nFloor"}));
    for (QToolButton* button : editor->ui().buttons()) EXPECT_FALSE(button->icon().isNull()) << button->objectName();
}

TEST_F(MultiFloorEditor, the_attributes_line_tells_default_and_aligned_floors_apart)
{
    addTwoFloors();
    // No tab is selected before this check: the floor added last, East-3, is the current one.
    EXPECT_EQ(attributes(), "Building: East  Floor: 3  Transform: (1.5, -2, 0.25)");
    selectTab("2");
    EXPECT_EQ(attributes(), "Default Floor    Floor: 2");
    EXPECT_TRUE(editor->floors().at("2").isDefault);
    EXPECT_EQ(editor->currentView()->dataModel(), editor->floors().at("2").dataModel.get());
}

TEST_F(MultiFloorEditor, removing_keeps_the_default_floor_and_activates_the_next_one)
{
    addTwoFloors();
    // East-R gets the same transform as East-3, so after the removal "Floor: R" is what shows in
    // the attributes line that the tab changed.
    addFloor(writeFloorFile("roof.nvcm", {0, 0, "E1", 200, FloorTransform{1.5f, -2, 0.25f}, true}), "R", "East");
    selectTab("2");
    editor->ui().btnRemoveFloorMap->click();
    EXPECT_THAT(errorTexts(), ElementsAre("It is not allowed to delete the default floor."));
    EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Warning);
    EXPECT_EQ(editor->floors().count("2"), 1u);

    selectTab("East-3");
    editor->ui().btnRemoveFloorMap->click();
    EXPECT_EQ(editor->floorKeys(), (QStringList{"2", "East-R"}));
    EXPECT_EQ(editor->floors().count("East-3"), 0u);
    EXPECT_EQ(attributes(), "Building: East  Floor: R  Transform: (1.5, -2, 0.25)") << "the next tab is active";
    EXPECT_EQ(editor->reference().poses.size(), 1u) << "the default floor's elevators stay";
}

TEST_F(MultiFloorEditor, without_tabs_remove_and_edit_do_nothing)
{
    // Replace and save are clicked as well as remove and edit. With no current floor each handler
    // has to return before it prompts or reaches the shell, hence both records stay empty.
    editor->ui().btnRemoveFloorMap->click();
    editor->ui().btnEditFloorMap->click();
    editor->ui().btnReplaceFloorMap->click();
    editor->ui().btnSaveFloorMap->click();
    EXPECT_TRUE(prompts->journal().empty());
    EXPECT_TRUE(shell.calls().empty());
}

TEST_F(MultiFloorEditor, the_view_pans_by_each_reported_delta_from_the_press)
{
    addFloor(writeFloorFile("ground.nvcm"), "1");
    auto* view = editor->currentView();
    ASSERT_NE(view, nullptr);
    view->resize(400, 300);
    const QPointF start = view->centre();
    // The same delta (40, 0) is sent twice after one press. If the first move shifts the centre by
    // d, the second must bring it to 2d; a handler reading the value as the total offset from the
    // press would stay at d.
    emit view->signalMousePressed(100, 100, QPointF());
    emit view->signalMultiFloorMouseMoved(40, 0);
    const QPointF once = view->centre();
    EXPECT_NE(once, start);
    emit view->signalMultiFloorMouseMoved(40, 0);
    const QPointF twice = view->centre();
    EXPECT_NEAR(twice.x() - once.x(), once.x() - start.x(), 1e-9) << "the press position is not advanced";
    EXPECT_NEAR(twice.y(), start.y(), 1e-9);
}

TEST_F(MultiFloorEditor, the_status_bar_shows_position_and_zoom)
{
    addFloor(writeFloorFile("ground.nvcm"), "1");
    // Called directly, without a mouse event. Both coordinates are shown with three decimals, so
    // 1.23456 is rounded to 1.235 and -7 is padded to -7.000.
    editor->onRealPosOfMapView(QPointF(1.23456, -7));
    EXPECT_EQ(editor->ui().statusBar->currentMessage(), "(1.235, -7.000)");
    EXPECT_EQ(editor->zoomLabel()->text(), "1 x ");
    struct Case {
        int steps;
        const char* label;
    } const cases[] = {{2, "3 x "}, {-5, "1/4 x "}};
    // The steps add up across the cases. From "1 x" at step 0, two steps give 3 x; five back lead
    // to step -3, shown as 1/4. The second case therefore depends on the first.
    for (const auto& c : cases) {
        editor->currentView()->zoomBy(c.steps);
        EXPECT_EQ(editor->zoomLabel()->text(), c.label) << c.steps;
    }
}

TEST_F(MultiFloorEditor, an_edit_lands_on_the_floor_it_was_started_for)
{
    addTwoFloors();
    selectTab("2");
    editor->ui().btnEditFloorMap->click();
    ASSERT_THAT(shell.calls(), ElementsAre("editFloorMap"));
    EXPECT_EQ(shell.editedFloor(), editor->floors().at("2").dataModel.get());

    // The tab changes while the edit of floor 2 is still open, so a result applied to the current
    // floor would land on East-3.
    selectTab("East-3");
    auto edited = NrvnRobotClientDataModel::create();
    // The result takes floor 2's data and drops its walls, which makes an empty wall list the mark
    // of where the edit landed.
    edited->data() = editor->floors().at("2").dataModel->data();
    edited->data().virtualWalls.clear();
    const auto result = buildEditorCompositeMap(edited->data());
    ASSERT_TRUE(shell.finishFloorEdit(edited, result));
    EXPECT_TRUE(editor->floors().at("2").dataModel->data().virtualWalls.empty());
    EXPECT_EQ(editor->floors().at("2").layers, result->maps());
    EXPECT_FALSE(editor->floors().at("East-3").dataModel->data().virtualWalls.empty())
        << "the current floor is untouched";
    EXPECT_EQ(editor->viewOf("2")->dataModel(), editor->floors().at("2").dataModel.get());
}

TEST_F(MultiFloorEditor, a_form_closed_without_saving_leaves_the_floor)
{
    addFloor(writeFloorFile("ground.nvcm"), "1");
    const auto layers = editor->floors().at("1").layers;
    const size_t walls = editor->floors().at("1").dataModel->data().virtualWalls.size();
    editor->ui().btnEditFloorMap->click();
    auto edited = NrvnRobotClientDataModel::create();
    // A null composite map stands for the form closed without saving. The fresh model passed along
    // with it must not replace the floor's data.
    ASSERT_TRUE(shell.finishFloorEdit(edited, nullptr));
    EXPECT_EQ(editor->floors().at("1").layers, layers);
    EXPECT_EQ(editor->floors().at("1").dataModel->data().virtualWalls.size(), walls);
}

TEST_F(MultiFloorEditor, an_edit_of_a_floor_or_editor_gone_is_dropped)
{
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.NrvnMultiFloorMapEditor");
    addTwoFloors();
    // East-3 was added last and is current, so both clicks concern it: its edit is still open when
    // the floor is removed.
    editor->ui().btnEditFloorMap->click();
    editor->ui().btnRemoveFloorMap->click();
    ASSERT_EQ(editor->floors().count("East-3"), 0u);
    EXPECT_TRUE(shell.finishFloorEdit(NrvnRobotClientDataModel::create(), nullptr));
    EXPECT_TRUE(log.contains("cannot find current floor map"));

    // The second edit starts on the remaining floor, and the editor is destroyed before the form
    // reports back. A callback that kept a plain pointer to the editor would then use freed
    // memory.
    editor->ui().btnEditFloorMap->click();
    editor.reset();
    EXPECT_TRUE(shell.finishFloorEdit(NrvnRobotClientDataModel::create(), nullptr)) << "no call into a deleted editor";
}

TEST_F(MultiFloorEditor, reads_a_layers_transform_and_leaves_it_without_one)
{
    robot_platforms::objects::UnknownMapLayer layer;
    // The starting values show that a missing key leaves the target as it was. The metadata value
    // is JSON text, and the newline at its end must not stop the parse.
    FloorTransform t{7, 8, 9};
    EXPECT_FALSE(NrvnMultiFloorMapEditor::readTransform(layer, "transform", t));
    EXPECT_FLOAT_EQ(t.x, 7);
    layer.metadata()["transform"] = "{\"x\":1.5,\"y\":-2,\"z\":0.25}\n";
    EXPECT_TRUE(NrvnMultiFloorMapEditor::readTransform(layer, "transform", t));
    EXPECT_FLOAT_EQ(t.x, 1.5f);
    EXPECT_FLOAT_EQ(t.y, -2);
    EXPECT_FLOAT_EQ(t.z, 0.25f);
}

TEST_F(MultiFloorEditor, closing_tells_the_main_window)
{
    editor->close();
    EXPECT_THAT(shell.calls(), ElementsAre("multiFloorMapEditorClosed"));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
