// Each area dialog as the operator meets it after drawing a line, in the
// program's own style with every box, ring and spin arrow showing, saved as
// area_dialog_<kind>.png.
#include "areas/common/area_metadata.h"
#include "areas/coverage_area/add_coverage_area_dlg.h"
#include "areas/dangerous_area/add_dangerous_area_dlg.h"
#include "areas/elevator_area/add_elevator_area_dlg.h"
#include "areas/forbidden_area/add_forbidden_area_dlg.h"
#include "areas/schedule_area/add_restricted_area_dlg.h"
#include "support/app/faint_controls.h"
#include "support/app/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vemo::kairon::pilot_deck {
namespace {

using core::Vector2f;

class AreaDialogScreens : public testing::Test {
protected:
    // Held as a member, so it is constructed before the test body makes its first dialog and
    // outlives the last one.
    const test::ProgramStyleSheet look;
};

TEST_F(AreaDialogScreens, each_dialog_filled_from_a_drawn_line)
{
    // The dialog is kept as a factory, not an instance, so each one is built only when its turn
    // comes in the loop and destroyed before the next. The fill step sees a plain QWidget and
    // reaches the inputs by object name, so one table serves five unrelated forms.
    struct Shot {
        const char* kind;
        std::function<std::unique_ptr<AreaDialog>()> make;
        std::function<void(QWidget&)> fill;
    };
    const Shot shots[] = {
        {"schedule_area", [] { return std::make_unique<addRestrictedAreaDlg>(); },
         [](QWidget& d) { d.findChild<QDoubleSpinBox*>("spinBoxWidth")->setValue(1.6); }},
        {"elevator_area", [] { return std::make_unique<addElevatorAreaDlg>(); },
         [](QWidget& d) {
             d.findChild<QLineEdit*>("spinBoxElevatorID")->setText("EL-02");
             d.findChild<QDoubleSpinBox*>("spinBoxWidth")->setValue(2.2);
             d.findChild<QDoubleSpinBox*>("depthValidAngle")->setValue(0.35);
             d.findChild<QComboBox*>("doorTypeComboBox")->setCurrentIndex(2);
         }},
        {"forbidden_area", [] { return std::make_unique<addForbiddenAreaDlg>(); },
         [](QWidget& d) {
             d.findChild<QDoubleSpinBox*>("spinBoxWidth")->setValue(1.2);
             d.findChild<QRadioButton*>("radioButtonExternal")->setChecked(true);
             d.findChild<QDoubleSpinBox*>("spinBoxEscapeDist")->setValue(0.3);
         }},
        {"dangerous_area", [] { return std::make_unique<addDangerousAreaDlg>(); },
         [](QWidget& d) {
             // Index 1 is the "Narrow Corridor Area" entry, so the picture shows a choice other
             // than the first.
             d.findChild<QComboBox*>("comboBoxAreaType")->setCurrentIndex(1);
             d.findChild<QDoubleSpinBox*>("spinBoxMaxSpeed")->setValue(0.3);
         }},
        {"coverage_area", [] { return std::make_unique<addCoverageAreaDlg>(); },
         [](QWidget& d) { d.findChild<QDoubleSpinBox*>("spinBoxWidth")->setValue(6); }},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.kind);
        auto dialog = shot.make();
        // A slanted line with fractions and negative y values, about 6.64 m long, gives the
        // coordinate boxes longer text than round numbers would.
        dialog->setStartEnd(Vector2f(12.35f, -3.5f), Vector2f(18.6f, -1.25f));
        shot.fill(*dialog);
        dialog->show();
        // An assertion, because a picture of a window not yet exposed proves nothing. It ends the
        // whole test, so later kinds are skipped, while the two expectations below let the loop go
        // on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_FALSE(test::saveScreenshot(*dialog, std::string("area_dialog_") + shot.kind).empty());
        // The matcher prints the offending entries when the result is not empty.
        EXPECT_THAT(test::faintControls(*dialog), testing::IsEmpty());
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
