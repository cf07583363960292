/*
 * Writes three floor files, loads them into the multi-floor editor and saves pictures of the
 * window and of the floor description dialog. Each floor file is paired with a scripted answer of
 * the alignment tool, which has to be in place before the floor is added. The floor keys and
 * elevator marks are checked first, so a picture is taken only of a tower that loaded.
 */
#include "multi_floor_fixture.h"

#include "support/app/screenshot.h"
#include "views/nrvn_map_editor_map_view.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

// A tower of three floors sharing two elevators; the upper floors were mapped
// from other starting points, so their frames sit shifted in the ground floor's.
class MultiFloorScreenshot : public MultiFloorFixture {
protected:
    // The second elevator goes in before the origin is moved, so the shift is applied to data that
    // already holds it.
    QString writeTowerFloor(const std::string& name, float shiftX, float shiftY)
    {
        FloorScene scene;
        scene.cells = 640;
        RobotMapData data = sceneData(scene);
        RectangleArea second(core::Vector2f(-9.5f, 4), core::Vector2f(-9.5f, 6), 0.9f, ArtifactUsage::ElevatorArea);
        second.id = 20;
        second.metadata["elevator_id"] = "E2";
        data.rectangleAreaMap.appendAreas({second});
        if (shiftX != 0 || shiftY != 0) data.modifyMapOriginPoint(shiftX, shiftY);
        return writeFloorData(name, data);
    }
};

TEST_F(MultiFloorScreenshot, three_floors_with_their_elevators_and_the_default_floor_current)
{
    const ProgramStyleSheet look;
    // The answer (2, -1, 0) repeats the shift written into second.nvcm below; the third floor gets
    // its own answer just before it is added.
    writeToolAnswer(2, -1, 0);
    addFloor(writeTowerFloor("ground.nvcm", 0, 0), "1", "Tower");
    addFloor(writeTowerFloor("second.nvcm", 2, -1), "2", "Tower");
    writeToolAnswer(-3, 1.5f, 0);
    addFloor(writeTowerFloor("third.nvcm", -3, 1.5f), "3", "Tower", true);
    ASSERT_EQ(editor->floorKeys(), (QStringList{"Tower-1", "Tower-2", "Tower-3"}))
        << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(editor->viewOf("Tower-3")->elevatorMarks().size(), 2u);

    editor->show();
    selectTab("Tower-1");
    EXPECT_EQ(editor->ui().lineEditAttrs->text(), "Default Floor  Building: Tower  Floor: 1");
    EXPECT_EQ(editor->currentView()->elevatorMarks().size(), 2u);
    editor->currentView()->zoomBy(-1);
    editor->onRealPosOfMapView(QPointF(5.5, -5));
    EXPECT_FALSE(saveScreenshot(*editor, "multi_floor_editor").empty());
}

TEST_F(MultiFloorScreenshot, the_floor_description_dialog)
{
    SetMapDescriptionDlg dialog;
    // Lets show() lay the dialog out without a window appearing on the desktop.
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.floorEdit()->setText("3");
    dialog.buildingEdit()->setText("Tower");
    dialog.inverseChoice()->setCurrentIndex(1);
    dialog.show();
    EXPECT_FALSE(saveScreenshot(dialog, "set_map_description_dialog").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
