// The five area dialogs offscreen, driven through their forms' widgets by
// object name; warnings are answered by the scripted prompt runner.
#include "areas/common/area_metadata.h"
#include "areas/coverage_area/add_coverage_area_dlg.h"
#include "areas/dangerous_area/add_dangerous_area_dlg.h"
#include "areas/elevator_area/add_elevator_area_dlg.h"
#include "areas/forbidden_area/add_forbidden_area_dlg.h"
#include "areas/schedule_area/add_restricted_area_dlg.h"
#include "core/metadata_json.h"
#include "support/app/scripted_prompt_runner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using core::Metadata;
using core::Vector2f;
using test::ScriptedPromptRunner;

// Ties a dialog class to what differs between the forms, so that a test can loop over the dialogs
// through the AreaDialog base without naming a class.
struct Member {
    const char* name;
    std::function<std::unique_ptr<AreaDialog>()> make;
    ArtifactUsage usage;
    const char* title;
    // Object name of the accepting button. The dangerous form calls it "okButton" and the other
    // four "BtnOK", which is why pressOk needs the row as well as the dialog.
    const char* ok;
};
// Titles are compared character for character, so the double space in the forbidden and coverage
// titles and the plain "Dialog" of the dangerous one are part of the expectation.
const Member members[] = {
    {"restricted", [] { return std::make_unique<addRestrictedAreaDlg>(); }, ArtifactUsage::RestrictedArea,
     "Add Restricted Area", "BtnOK"},
    {"elevator", [] { return std::make_unique<addElevatorAreaDlg>(); }, ArtifactUsage::ElevatorArea,
     "Add Elevator Area", "BtnOK"},
    {"forbidden", [] { return std::make_unique<addForbiddenAreaDlg>(); }, ArtifactUsage::ForbiddenArea,
     "Add Forbidden  Area", "BtnOK"},
    {"dangerous", [] { return std::make_unique<addDangerousAreaDlg>(); }, ArtifactUsage::DangerousArea, "Dialog",
     "okButton"},
    {"coverage", [] { return std::make_unique<addCoverageAreaDlg>(); }, ArtifactUsage::CoverageArea,
     "Add Coverage  Area", "BtnOK"},
};
// Returns a reference into the constant table, so callers may keep it for the whole test.
const Member& member(const std::string& name)
{
    for (const Member& m : members)
        if (name == m.name) return m;
    // A misspelt name in a test's row ends that test with the name in the message instead of
    // running it against the wrong dialog.
    throw std::logic_error("no member " + name);
}

template <class W>
W* field(QWidget& dialog, const char* name)
{
    // findChild matches on class and object name together, so the right name with the wrong widget
    // class gives null too. Asking for a plain QWidget accepts any widget of that name.
    W* widget = dialog.findChild<W*>(name);
    // An EXPECT and not an ASSERT, since the fatal form returns without a value and cannot be used
    // in a function that returns a pointer.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class AreaDialogTest : public testing::Test {
protected:
    // The path of a newly drawn area. Tests of an existing area call make() and then loadArea()
    // instead, and both paths meet again in pressOk and applied.
    std::unique_ptr<AreaDialog> fromLine(const Member& m, Vector2f start, Vector2f end)
    {
        auto dialog = m.make();
        dialog->setStartEnd(start, end);
        return dialog;
    }
    bool pressOk(AreaDialog& dialog, const Member& m)
    {
        // click() runs the connected slots before it returns, so the result can be read on the
        // next line without an event loop, and the dialog need not be shown.
        field<QPushButton>(dialog, m.ok)->click();
        return dialog.result() == QDialog::Accepted;
    }
    // The area comes in by value, so the caller's copy stays as it was. Leave it out to see only
    // what the dialog itself writes; pass a stored area to see what is kept, overwritten or
    // removed.
    RectangleArea applied(const AreaDialog& dialog, RectangleArea area = {})
    {
        dialog.applyToArea(area);
        return area;
    }
    // Exactly one warning box without parent, titled "Error", with this text.
    static void expectWarning(const ScriptedPromptRunner& runner, const char* text)
    {
        // The fatal check leaves this helper before boxes()[0] is read from an empty list. It does
        // not stop the calling test.
        ASSERT_EQ(runner.boxes().size(), 1u);
        const MessageBoxPrompt& box = runner.boxes()[0];
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.parent, nullptr);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
    }

};

TEST_F(AreaDialogTest, each_member_shows_start_end_and_length_and_writes_its_usage_and_rectangle)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        // A 3-4-5 triangle, so the length comes out as exactly 5.
        auto dialog = fromLine(m, Vector2f(0, 0), Vector2f(3, 4));
        EXPECT_EQ(dialog->windowTitle(), m.title);
        // The format is four decimals, with a comma and two spaces between the coordinates.
        EXPECT_EQ(field<QLineEdit>(*dialog, "lineEditStart")->text(), "0.0000,  0.0000");
        EXPECT_EQ(field<QLineEdit>(*dialog, "lineEditEnd")->text(), "3.0000,  4.0000");
        EXPECT_EQ(field<QLineEdit>(*dialog, "lineEditLength")->text(), "5 m");
        for (const char* name : {"lineEditStart", "lineEditEnd", "lineEditLength"})
            EXPECT_TRUE(field<QLineEdit>(*dialog, name)->isReadOnly());
        // An empty ID is refused, so the elevator dialog needs one before OK can succeed. The
        // other four accept their initial values for this line.
        if (m.usage == ArtifactUsage::ElevatorArea) {
            field<QLineEdit>(*dialog, "spinBoxElevatorID")->setText("E1");
        }
        ASSERT_TRUE(pressOk(*dialog, m));
        // The id and the foreign key belong to no dialog. They must come through applyToArea
        // unchanged, which shows that it updates the area rather than replacing it.
        RectangleArea area;
        area.id = 42;
        area.metadata["foreign"] = "kept";
        area = applied(*dialog, area);
        EXPECT_EQ(area.id, 42u);
        EXPECT_EQ(area.usage, m.usage);
        EXPECT_EQ(area.metadata.at("foreign"), "kept");
        // Exact comparison works here, because these small whole numbers have exact float values
        // and no dialog moves the line with its initial choices.
        EXPECT_EQ(area.rect.startX, 0.0f);
        EXPECT_EQ(area.rect.endX, 3.0f);
        EXPECT_EQ(area.rect.endY, 4.0f);
        // Shows that the rectangle's derived bounds are filled in as well as its end points.
        EXPECT_GT(area.rect.bounds.width, 0.0f);
    }
}

TEST_F(AreaDialogTest, width_check_passes_0_02_and_refuses_0_01)
{
    struct Row {
        const char* member;
        double width;
        bool accepted;
    };
    // Dangerous has no refused row because its width box starts at 0.02 m, so 0.01 would be
    // clamped before the check could see it. Restricted and elevator are left out for the same
    // reason, as their boxes start at 0.2 m.
    const Row rows[] = {
        {"forbidden", 0.02, true}, {"forbidden", 0.01, false}, {"coverage", 0.02, true},
        {"coverage", 0.01, false}, {"dangerous", 0.02, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.member) + " " + std::to_string(row.width));
        // One scope per row, so the boxes counted below belong to this row alone.
        ScriptedPromptRunner::Scope scope;
        const Member& m = member(row.member);
        auto dialog = fromLine(m, Vector2f(0, 0), Vector2f(4, 0));
        field<QDoubleSpinBox>(*dialog, "spinBoxWidth")->setValue(row.width);
        // Forbidden: an escape region that fits the narrow strip.
        if (m.usage == ArtifactUsage::ForbiddenArea) {
            // At a width of 0.02 the half width is 0.01, and the form's initial escape distance of
            // 0.1 would be refused for its own size, hiding the result of the width check.
            field<QDoubleSpinBox>(*dialog, "spinBoxEscapeDist")->setValue(0);
        }
        EXPECT_EQ(pressOk(*dialog, m), row.accepted);
        if (row.accepted) {
            EXPECT_TRUE(scope->boxes().empty());
            // The box holds the full width and the rectangle the half, so 0.02 is written as 0.01.
            EXPECT_FLOAT_EQ(applied(*dialog).rect.halfWidth, float(row.width) * 0.5f);
        } else {
            expectWarning(*scope, "Width should be at least 0.02 m");
        }
    }
}

TEST_F(AreaDialogTest, elevator_id_is_trimmed_and_refused_when_empty_or_with_a_blank)
{
    struct Row {
        const char* typed;
        const char* stored;  // null: refused with the warning
        const char* warning;
    };
    // Trimming comes before both checks: " A1 " loses its outer blanks and passes, and three
    // blanks shrink to nothing and get the "empty" warning, not the "space" one. Only the space
    // character counts as a blank inside the ID, so a tab is stored as typed.
    const Row rows[] = {
        {" A1 ", "A1", nullptr},
        {"A 1", nullptr, "Elevator ID has space character."},
        {"A\t1", "A\t1", nullptr},
        {"   ", nullptr, "Elevator ID cannot be empty."},
        {"", nullptr, "Elevator ID cannot be empty."},
    };
    const Member& m = member("elevator");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("'") + row.typed + "'");
        ScriptedPromptRunner::Scope scope;
        auto dialog = fromLine(m, Vector2f(1, 1), Vector2f(3, 1));
        field<QLineEdit>(*dialog, "spinBoxElevatorID")->setText(row.typed);
        // A stored value in the row doubles as the expectation that OK is accepted.
        EXPECT_EQ(pressOk(*dialog, m), row.stored != nullptr);
        if (row.stored) {
            EXPECT_EQ(applied(*dialog).metadata.at(area_keys::elevatorId), row.stored);
            EXPECT_TRUE(scope->boxes().empty());
        } else {
            expectWarning(*scope, row.warning);
        }
    }
}

TEST_F(AreaDialogTest, elevator_defaults_write_every_key_but_the_angle)
{
    const Member& m = member("elevator");
    auto dialog = fromLine(m, Vector2f(0, 0), Vector2f(2, 0));
    field<QLineEdit>(*dialog, "spinBoxElevatorID")->setText("E7");
    ASSERT_TRUE(pressOk(*dialog, m));
    const Metadata metadata = applied(*dialog).metadata;
    // Comparing the whole map makes an extra key fail as well as a missing one. The ID is stored
    // as plain text, while the other values are JSON text ending in a newline. The angle starts at
    // 0, which is expressed by leaving its key out, and empty extra point lists are written as
    // "null".
    EXPECT_EQ(metadata, (Metadata{
                            {area_keys::elevatorId, "E7"},
                            {area_keys::elevatorSillWidth, "0.5\n"},
                            {area_keys::elevatorSchedulingPointDist, "1.5\n"},
                            {area_keys::elevatorDisableDefaultSchedulingPoint, "false\n"},
                            {area_keys::elevatorDoorType, "0\n"},
                            {area_keys::elevatorExtraFrontSchedulingPoints, "null\n"},
                            {area_keys::elevatorExtraRearSchedulingPoints, "null\n"},
                        }));
}

TEST_F(AreaDialogTest, restricted_points_follow_the_two_boxes)
{
    struct Row {
        bool left;
        bool right;
        std::vector<Vector2f> points;
    };
    // For a line from x = 0 to x = 2 the points lie 0.4 m beyond either end (-0.4 and 2.4) and 0.9
    // m to either side, with the width box left at its initial value.
    const Vector2f c0(2.4f, 0.9f), c1(-0.4f, 0.9f), c2(-0.4f, -0.9f), c3(2.4f, -0.9f);
    // The left box gives the pair with negative y and the right box the pair with positive y. With
    // both ticked, the order goes by end of the line, not by box: c2 and c1 at the start, then c3
    // and c0 at the far end. The loop below compares by index, so this order is part of the
    // expectation.
    const Row rows[] = {
        {true, true, {c2, c1, c3, c0}},
        {true, false, {c2, c3}},
        {false, true, {c1, c0}},
        {false, false, {}},
    };
    const Member& m = member("restricted");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.left) + std::to_string(row.right));
        auto dialog = fromLine(m, Vector2f(0, 0), Vector2f(2, 0));
        field<QCheckBox>(*dialog, "checkBoxLeft")->setChecked(row.left);
        field<QCheckBox>(*dialog, "checkBoxRight")->setChecked(row.right);
        // 2 is also the upper limit of this box; a larger number is clamped to it.
        field<QSpinBox>(*dialog, "spinBoxNumberLimit")->setValue(2);
        ASSERT_TRUE(pressOk(*dialog, m));
        const Metadata metadata = applied(*dialog).metadata;
        EXPECT_EQ(metadata.at(area_keys::restrictedRobotsNumberLimit), "2\n");
        std::vector<Vector2f> points;
        // Reading must succeed for the empty list too, so "no points" is a valid stored value and
        // not a failed read.
        ASSERT_TRUE(readRestrictedPoints(metadata, points));
        // Fatal, since the loop indexes both lists by the size of the first.
        ASSERT_EQ(points.size(), row.points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            // The coordinates have been through float arithmetic and JSON text, so they are
            // compared with a tolerance.
            EXPECT_NEAR(points[i].x(), row.points[i].x(), 1e-5) << i;
            EXPECT_NEAR(points[i].y(), row.points[i].y(), 1e-5) << i;
        }
        if (row.points.empty()) {
            // With both boxes off the key is still written, as "[]", unlike the elevator's empty
            // lists, which become "null".
            EXPECT_EQ(metadata.at(area_keys::restrictedSchedulingPoints), "[]\n");
        }
    }
}

TEST_F(AreaDialogTest, forbidden_location_moves_the_rectangle_and_the_escape_size_must_fit)
{
    // For a refused row the rectangle fields are only placeholders; the loop continues before it
    // reads them.
    struct Row {
        const char* location;
        double escape;
        bool accepted;
        Vector2f start;
        Vector2f end;
        float halfWidth;
    };
    // The drawn line is 4 m long with a half width of 0.5. External grows the rectangle by the
    // escape distance on every side: 0.2 gives x from -0.2 to 4.2 and a half width of 0.7.
    // Unidirection shifts it by the half width to y = -0.5, so the drawn line becomes one long
    // edge. Internal leaves it alone. An escape equal to the half width (0.5) passes and 0.6 is
    // refused, while External with 3.0 passes because the grown half width is 3.5.
    const Row rows[] = {
        {"radioButtonExternal", 0.2, true, Vector2f(-0.2f, 0), Vector2f(4.2f, 0), 0.7f},
        {"radioButtonUnidirection", 0.2, true, Vector2f(0, -0.5f), Vector2f(4, -0.5f), 0.5f},
        {"radioButtuonInternal", 0.2, true, Vector2f(0, 0), Vector2f(4, 0), 0.5f},
        {"radioButtuonInternal", 0.5, true, Vector2f(0, 0), Vector2f(4, 0), 0.5f},
        {"radioButtuonInternal", 0.6, false, {}, {}, 0},
        {"radioButtonUnidirection", 0.5, true, Vector2f(0, -0.5f), Vector2f(4, -0.5f), 0.5f},
        {"radioButtonUnidirection", 0.6, false, {}, {}, 0},
        {"radioButtonExternal", 3.0, true, Vector2f(-3, 0), Vector2f(7, 0), 3.5f},
    };
    const Member& m = member("forbidden");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.location) + " " + std::to_string(row.escape));
        ScriptedPromptRunner::Scope scope;
        auto dialog = fromLine(m, Vector2f(0, 0), Vector2f(4, 0));
        field<QDoubleSpinBox>(*dialog, "spinBoxWidth")->setValue(1);
        field<QDoubleSpinBox>(*dialog, "spinBoxEscapeDist")->setValue(row.escape);
        field<QRadioButton>(*dialog, row.location)->setChecked(true);
        EXPECT_EQ(pressOk(*dialog, m), row.accepted);
        if (!row.accepted) {
            expectWarning(*scope, "Escape region size is larger than half width or half height of forbidden area");
            // A second OK starts again from the drawn line, not from a moved one.
            field<QDoubleSpinBox>(*dialog, "spinBoxEscapeDist")->setValue(0.1);
            ASSERT_TRUE(pressOk(*dialog, m));
            // Had the refused press kept its shift, the second one would add another 0.5 and
            // Unidirection would end at -1.0.
            EXPECT_FLOAT_EQ(applied(*dialog).rect.startY,
                            row.location == std::string("radioButtonUnidirection") ? -0.5f : 0.0f);
            continue;
        }
        const RectangleArea area = applied(*dialog);
        EXPECT_NEAR(area.rect.startX, row.start.x(), 1e-5);
        EXPECT_NEAR(area.rect.startY, row.start.y(), 1e-5);
        EXPECT_NEAR(area.rect.endX, row.end.x(), 1e-5);
        EXPECT_NEAR(area.rect.endY, row.end.y(), 1e-5);
        EXPECT_NEAR(area.rect.halfWidth, row.halfWidth, 1e-5);
        float escape = 0;
        // The escape distance is stored as typed for each location, even where the rectangle has
        // already been grown by it.
        EXPECT_TRUE(core::getTyped(area.metadata, area_keys::escapeDistance, escape));
        EXPECT_FLOAT_EQ(escape, float(row.escape));
    }
}

TEST_F(AreaDialogTest, dangerous_type_is_the_items_data)
{
    const Member& m = member("dangerous");
    auto dialog = fromLine(m, Vector2f(0, 0), Vector2f(4, 0));
    auto* type = field<QComboBox>(*dialog, "comboBoxAreaType");
    // Fatal, because the steps below rely on the second entry being there.
    ASSERT_EQ(type->count(), 2);
    EXPECT_EQ(type->itemText(0), "Slop Area");
    EXPECT_EQ(type->itemText(1), "Narrow Corridor Area");
    type->setCurrentIndex(1);
    field<QDoubleSpinBox>(*dialog, "spinBoxMaxSpeed")->setValue(0.7);
    ASSERT_TRUE(pressOk(*dialog, m));
    const Metadata metadata = applied(*dialog).metadata;
    // What is stored is the number attached to the chosen item, not its text.
    EXPECT_EQ(metadata.at(area_keys::dangerousAreaType), "1\n");
    // The value is written in its short form, without the digits a float-to-double conversion
    // would add.
    EXPECT_EQ(metadata.at(area_keys::maxLineSpeed), "0.7\n");
}

// An existing area of the member with the given half width and keys.
RectangleArea storedArea(ArtifactUsage usage, float halfWidth, Metadata metadata)
{
    RectangleArea area(Vector2f(1, 2), Vector2f(5, 2), halfWidth, usage);
    area.id = 9;
    // The map is a by-value parameter, so moving from it leaves the caller's keys usable for a
    // second call.
    area.metadata = std::move(metadata);
    return area;
}

TEST_F(AreaDialogTest, load_area_round_trips_with_the_width_rounded_and_clamped)
{
    struct Row {
        const char* member;
        float halfWidth;
        float writtenHalfWidth;
    };
    // The half width is doubled into the box, rounded to two decimals or clamped there, and halved
    // again on the way out: 0.05 becomes 0.1, is raised to 0.2 and is written as 0.1. Pressing OK
    // without any edit can therefore change a stored width.
    const Row rows[] = {
        {"coverage", 0.6234f, 0.625f},   // width 1.2468 shows as 1.25
        {"restricted", 0.05f, 0.1f},     // below the box's 0.2 m
        {"elevator", 0.05f, 0.1f},
        {"dangerous", 0.005f, 0.01f},    // below the box's 0.02 m
        {"forbidden", 0.75f, 0.75f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        const Member& m = member(row.member);
        auto dialog = m.make();
        Metadata keys;
        // Only these two dialogs get keys: the elevator would refuse an empty ID, and the
        // forbidden area gets an escape distance that fits its half width of 0.75.
        if (m.usage == ArtifactUsage::ElevatorArea) keys[area_keys::elevatorId] = "E2";
        if (m.usage == ArtifactUsage::ForbiddenArea) core::setTyped(keys, area_keys::escapeDistance, 0.1f);
        dialog->loadArea(storedArea(m.usage, row.halfWidth, keys));
        EXPECT_EQ(field<QLineEdit>(*dialog, "lineEditStart")->text(), "1.0000,  2.0000");
        EXPECT_EQ(field<QLineEdit>(*dialog, "lineEditLength")->text(), "4 m");
        ASSERT_TRUE(pressOk(*dialog, m));
        // The target is a fresh copy with the original half width, so the expected value can only
        // come from the dialog, while id 9 must survive.
        const RectangleArea area = applied(*dialog, storedArea(m.usage, row.halfWidth, keys));
        EXPECT_FLOAT_EQ(area.rect.halfWidth, row.writtenHalfWidth);
        EXPECT_EQ(area.rect.startX, 1.0f);
        EXPECT_EQ(area.rect.endX, 5.0f);
        EXPECT_EQ(area.id, 9u);
    }
}

TEST_F(AreaDialogTest, restricted_edit_hides_the_boxes_and_keeps_the_stored_points)
{
    const Member& m = member("restricted");
    Metadata keys;
    // Three points far from the rectangle. The boxes can only produce none, two or four, so any
    // recalculation would show up at once.
    writeRestrictedPoints(keys, {Vector2f(7, 7), Vector2f(8, 8), Vector2f(9, 9)});
    core::setTyped(keys, area_keys::restrictedRobotsNumberLimit, int32_t{5});
    // Kept as raw text, so the comparison at the end also catches a list that was merely
    // reformatted.
    const std::string stored = keys.at(area_keys::restrictedSchedulingPoints);
    auto dialog = m.make();
    dialog->loadArea(storedArea(m.usage, 0.5f, keys));
    // isHidden() reports an explicit hide, which works although the dialog is never shown;
    // isVisible() would be false for every widget here.
    for (const char* name : {"checkBoxLeft", "checkBoxRight", "label_left_points", "label_right_points"})
        EXPECT_TRUE(field<QWidget>(*dialog, name)->isHidden()) << name;
    EXPECT_EQ(field<QSpinBox>(*dialog, "spinBoxNumberLimit")->value(), 2);  // clamped
    // Widening the area must not move the stored points either.
    field<QDoubleSpinBox>(*dialog, "spinBoxWidth")->setValue(3);
    ASSERT_TRUE(pressOk(*dialog, m));
    // The target area is empty, so the points can only come from what the dialog remembered in
    // loadArea.
    const Metadata metadata = applied(*dialog).metadata;
    EXPECT_EQ(metadata.at(area_keys::restrictedSchedulingPoints), stored);
    // The clamped number is what gets written: OK replaces the stored 5 with 2.
    EXPECT_EQ(metadata.at(area_keys::restrictedRobotsNumberLimit), "2\n");
}

TEST_F(AreaDialogTest, elevator_edit_loads_its_keys_and_the_door_type_empties_a_list)
{
    struct Row {
        const char* label;
        int doorType;
        bool frontKept;
        bool rearKept;
    };
    // Each row starts from the same stored area with double doors and both lists filled, and then
    // changes the door type. Type 0 keeps only the front list, 1 only the rear list, 2 both.
    const Row rows[] = {
        {"Front Door", 0, true, false},
        {"Rear Door", 1, false, true},
        {"Double Doors", 2, true, true},
    };
    const Member& m = member("elevator");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Metadata keys{{area_keys::elevatorId, "E3"}};
        core::setTyped(keys, area_keys::elevatorSillWidth, 0.8f);
        core::setTyped(keys, area_keys::elevatorSchedulingPointDist, 2.5f);
        core::setTyped(keys, area_keys::elevatorDisableDefaultSchedulingPoint, true);
        core::setTyped(keys, area_keys::elevatorDoorType, int32_t{2});
        // The third component does not reach the stored text: {1.25, 2.5, 0} is written as
        // [[1.25,2.5]].
        writeElevatorPoints(keys, area_keys::elevatorExtraFrontSchedulingPoints, {{1.25, 2.5, 0}});
        writeElevatorPoints(keys, area_keys::elevatorExtraRearSchedulingPoints, {{-1, 4, 0}});
        auto dialog = m.make();
        dialog->loadArea(storedArea(m.usage, 0.5f, keys));
        EXPECT_EQ(field<QLineEdit>(*dialog, "spinBoxElevatorID")->text(), "E3");
        // 0.8f is not exactly 0.8 as a double. The comparison holds because the spin box rounds
        // its value to its own decimals.
        EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>(*dialog, "ElevatorSillWidth")->value(), 0.8);
        EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>(*dialog, "SchedulingPointDist")->value(), 2.5);
        // The check box has the opposite sense of the key: a stored "disable" of true shows as
        // unticked, and is written back as true below.
        EXPECT_FALSE(field<QCheckBox>(*dialog, "enableCreateDefaultButton")->isChecked());
        EXPECT_EQ(field<QComboBox>(*dialog, "doorTypeComboBox")->currentIndex(), 2);
        field<QComboBox>(*dialog, "doorTypeComboBox")->setCurrentIndex(row.doorType);
        ASSERT_TRUE(pressOk(*dialog, m));
        // The target still carries both filled lists, so the dialog has to overwrite the dropped
        // one with "null"; merely not writing it would leave the old points in place.
        const Metadata metadata = applied(*dialog, storedArea(m.usage, 0.5f, keys)).metadata;
        EXPECT_EQ(metadata.at(area_keys::elevatorExtraFrontSchedulingPoints),
                  row.frontKept ? "[[1.25,2.5]]\n" : "null\n");
        EXPECT_EQ(metadata.at(area_keys::elevatorExtraRearSchedulingPoints),
                  row.rearKept ? "[[-1.0,4.0]]\n" : "null\n");
        EXPECT_EQ(metadata.at(area_keys::elevatorDisableDefaultSchedulingPoint), "true\n");
    }
}

TEST_F(AreaDialogTest, unreadable_keys_keep_the_defaults)
{
    // One map serves four dialogs, each reading its own keys. It mixes text that is not JSON
    // ("wide"), cut-off JSON ("[1.5"), JSON of the wrong type (a quoted 0.3, or 1 for a boolean)
    // and readable numbers that match no choice (door 7, type 5). Only the elevator ID is usable,
    // because OK needs one.
    const Metadata junk{
        {area_keys::elevatorSillWidth, "wide"},
        {area_keys::elevatorSchedulingPointDist, "[1.5"},
        {area_keys::elevatorDepthValidHalfAngle, "\"0.3\""},
        {area_keys::elevatorDisableDefaultSchedulingPoint, "1"},
        {area_keys::elevatorDoorType, "7"},  // no such door: the first
        {area_keys::elevatorExtraFrontSchedulingPoints, "[{\"x\":1,\"y\":2}]"},
        {area_keys::escapeDistance, "far"},
        {area_keys::dangerousAreaType, "5"},  // no item with that data
        {area_keys::maxLineSpeed, "fast"},
        {area_keys::restrictedRobotsNumberLimit, "two"},
        {area_keys::restrictedSchedulingPoints, "{}"},
        {area_keys::elevatorId, "E4"},
    };
    auto elevator = member("elevator").make();
    elevator->loadArea(storedArea(ArtifactUsage::ElevatorArea, 0.5f, junk));
    EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>(*elevator, "ElevatorSillWidth")->value(), 0.5);
    EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>(*elevator, "SchedulingPointDist")->value(), 1.5);
    EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>(*elevator, "depthValidAngle")->value(), 0);
    EXPECT_TRUE(field<QCheckBox>(*elevator, "enableCreateDefaultButton")->isChecked());
    EXPECT_EQ(field<QComboBox>(*elevator, "doorTypeComboBox")->currentIndex(), 0);
    ASSERT_TRUE(pressOk(*elevator, member("elevator")));
    // A list of objects instead of number pairs counts as unreadable, and the dialog writes "null"
    // rather than passing the old text on.
    EXPECT_EQ(applied(*elevator).metadata.at(area_keys::elevatorExtraFrontSchedulingPoints), "null\n");

    auto forbidden = member("forbidden").make();
    forbidden->loadArea(storedArea(ArtifactUsage::ForbiddenArea, 0.5f, junk));
    EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>(*forbidden, "spinBoxEscapeDist")->value(), 0.1);

    auto dangerous = member("dangerous").make();
    dangerous->loadArea(storedArea(ArtifactUsage::DangerousArea, 0.5f, junk));
    // No item carries the number 5, so the first entry stays selected instead of the box going
    // blank.
    EXPECT_EQ(field<QComboBox>(*dangerous, "comboBoxAreaType")->currentText(), "Slop Area");
    EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>(*dangerous, "spinBoxMaxSpeed")->value(), 0.4);

    auto restricted = member("restricted").make();
    restricted->loadArea(storedArea(ArtifactUsage::RestrictedArea, 0.5f, junk));
    EXPECT_EQ(field<QSpinBox>(*restricted, "spinBoxNumberLimit")->value(), 1);
    ASSERT_TRUE(pressOk(*restricted, member("restricted")));
    // An object where a list is expected loads as no points, so OK writes a readable empty list.
    EXPECT_EQ(applied(*restricted).metadata.at(area_keys::restrictedSchedulingPoints), "[]\n");
}

TEST_F(AreaDialogTest, editing_a_forbidden_area_does_not_grow_it_again)
{
    const Member& m = member("forbidden");
    Metadata keys;
    core::setTyped(keys, area_keys::escapeDistance, 0.2f);
    auto dialog = m.make();
    // 0.7 is what External makes of a 1 m wide area with an escape of 0.2. Growing it a second
    // time would give a half width of 0.9 and x from 0.8 to 5.2.
    dialog->loadArea(storedArea(m.usage, 0.7f, keys));
    for (const char* name : {"radioButtuonInternal", "radioButtonExternal", "radioButtonUnidirection"})
        EXPECT_TRUE(field<QWidget>(*dialog, name)->isHidden()) << name;
    // Internal is the choice that leaves the rectangle unchanged, so with the three buttons hidden
    // an edit can neither grow nor shift the area.
    EXPECT_TRUE(field<QRadioButton>(*dialog, "radioButtuonInternal")->isChecked());
    ASSERT_TRUE(pressOk(*dialog, m));
    const RectangleArea area = applied(*dialog, storedArea(m.usage, 0.7f, keys));
    EXPECT_EQ(area.rect.startX, 1.0f);
    EXPECT_EQ(area.rect.endX, 5.0f);
    EXPECT_FLOAT_EQ(area.rect.halfWidth, 0.7f);
}

TEST_F(AreaDialogTest, an_angle_set_back_to_zero_removes_the_stored_angle)
{
    const Member& m = member("elevator");
    Metadata keys{{area_keys::elevatorId, "E5"}};
    core::setTyped(keys, area_keys::elevatorDepthValidHalfAngle, 0.3f);
    auto dialog = m.make();
    dialog->loadArea(storedArea(m.usage, 0.5f, keys));
    // The stored 0.3f matches 0.3 only because the spin box rounds it.
    EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>(*dialog, "depthValidAngle")->value(), 0.3);
    ASSERT_TRUE(pressOk(*dialog, m));
    // The target copy already holds the angle, here and in the second round, so the test tells a
    // key that is rewritten from one that is removed.
    EXPECT_EQ(applied(*dialog, storedArea(m.usage, 0.5f, keys)).metadata.at(area_keys::elevatorDepthValidHalfAngle),
              "0.3\n");

    // The same dialog is used again after an accepted OK; applyToArea has to follow the current
    // value of the box, not the one it loaded.
    field<QDoubleSpinBox>(*dialog, "depthValidAngle")->setValue(0);
    ASSERT_TRUE(pressOk(*dialog, m));
    // The key must be gone, not set to zero, which matches a new elevator area, where an angle of
    // 0 writes no key.
    EXPECT_EQ(applied(*dialog, storedArea(m.usage, 0.5f, keys)).metadata.count(area_keys::elevatorDepthValidHalfAngle),
              0u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
