// The coordinate dialog of both members: its form, what OK and Cancel give,
// the clamping of the spin boxes, and the screenshot.
#include "areas/common/input_destination_dlg.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Drives the coordinate dialog through its child widgets, which are found by object name, and
// checks what the two ask functions return. The tests queue a function with actOnDialog before
// they call ask; the scripted runner hands it the running dialog, and it sets the spin boxes,
// clicks a button and reports the dialog's result. The form test only reads a dialog that was
// never shown, while the last test shows one without ask and saves a picture. The two dialog names
// differ only in the case of the first letter: one takes a core::Location, the other a
// core::Vector2f.
QDoubleSpinBox& spinBox(QDialog& dialog, const char* name)
{
    auto* box = dialog.findChild<QDoubleSpinBox*>(name);
    EXPECT_TRUE(box) << name;
    return *box;
}

// Types x and y into the running dialog and presses the button.
std::function<int(QDialog&)> typeAndPress(double x, double y, const char* button)
{
    // Captured by value because the function runs later, inside ask, when the arguments are gone.
    // Of button only the pointer is copied, so the name must outlive the dialog run, as a string
    // literal does.
    return [=](QDialog& dialog) {
        spinBox(dialog, "doubleSpinBoxX").setValue(x);
        spinBox(dialog, "doubleSpinBoxY").setValue(y);
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        // mouseClick delivers its events before it returns, so the result already reflects the
        // button.
        return dialog.result();
    };
}

TEST(InputDestinationDlg, form_has_its_texts_ranges_and_fixed_size)
{
    inputDestinationDlg dialog;
    EXPECT_EQ(dialog.objectName(), "InputDestination");
    EXPECT_EQ(dialog.windowTitle(), "Input Destination");
    // Equal minimum and maximum sizes are what make the dialog impossible to resize.
    EXPECT_EQ(dialog.minimumSize(), QSize(285, 148));
    EXPECT_EQ(dialog.maximumSize(), QSize(285, 148));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels << label->text();
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pointSize(), 10);
    }
    // The order in which findChildren returns the labels does not matter here. The escaped bytes
    // are UTF-8, hence fromUtf8 on each expected text.
    EXPECT_THAT(labels, testing::UnorderedElementsAre(QString::fromUtf8("Please input the goal\xEF\xBC\x9A"),
                                                      QString::fromUtf8("X\xEF\xBC\x9A"),
                                                      QString::fromUtf8("Y\xEF\xBC\x9A")));
    for (const char* name : {"doubleSpinBoxX", "doubleSpinBoxY"}) {
        SCOPED_TRACE(name);
        const QDoubleSpinBox& box = spinBox(dialog, name);
        // The range is not symmetric: the lower end is a whole number, the upper end uses both
        // decimals.
        EXPECT_EQ(box.minimum(), -999);
        EXPECT_DOUBLE_EQ(box.maximum(), 999.99);
        EXPECT_DOUBLE_EQ(box.singleStep(), 0.2);
        EXPECT_EQ(box.suffix(), "m");
        EXPECT_EQ(box.decimals(), 2);
        EXPECT_EQ(box.alignment(), Qt::AlignCenter);
        EXPECT_EQ(box.value(), 0);
    }
    EXPECT_EQ(dialog.findChild<QPushButton*>("okButton")->text(), "OK");
    EXPECT_EQ(dialog.findChild<QPushButton*>("cancelButton")->text(), "Cancel");
}

TEST(InputDestinationDlg, ok_gives_the_typed_point_and_cancel_gives_none)
{
    ScriptedPromptRunner::Scope prompts;
    prompts->actOnDialog(typeAndPress(2.5, -1, "okButton"));
    const auto location = inputDestinationDlg::ask(core::Location{7, 8, 3});
    ASSERT_TRUE(location);
    EXPECT_EQ(location->x, 2.5);
    EXPECT_EQ(location->y, -1);
    // The start point had z = 3, so z is not carried over from it: a taken point has z = 0.
    EXPECT_EQ(location->z, 0);

    // The restricted member keeps single precision.
    prompts->actOnDialog(typeAndPress(1.1, 3.3, "okButton"));
    const auto vector = InputDestinationDlg::ask(core::Vector2f(0, 0));
    ASSERT_TRUE(vector);
    // An exact comparison works because 1.1 narrowed to float is the same value as the literal
    // 1.1f.
    EXPECT_EQ(vector->x(), 1.1f);
    EXPECT_EQ(vector->y(), 3.3f);

    prompts->actOnDialog(typeAndPress(4, 4, "cancelButton"));
    EXPECT_FALSE(inputDestinationDlg::ask(core::Location{}));
    // Closed without a button.
    EXPECT_FALSE(InputDestinationDlg::ask(core::Vector2f(1, 1)));
    EXPECT_THAT(prompts->journal(), testing::Each(testing::Eq("dialog Input Destination")));
    // Each also matches an empty journal, so the count is needed: four ask calls give four
    // entries, the one without a queued action included.
    EXPECT_EQ(prompts->journal().size(), 4u);
}

TEST(InputDestinationDlg, starts_at_the_given_point_and_clamps_to_the_spin_box_range)
{
    ScriptedPromptRunner::Scope prompts;
    // Two decimals turn 1.234 into 1.23, and 0.125, halfway between two steps, into 0.13. The
    // range then turns -1500 into -999 and 1000 into 999.99.
    const struct {
        const char* label;
        core::Location start;
        double x, y;
    } rows[] = {
        {"inside", {12.34, -5.5, 0}, 12.34, -5.5},
        {"rounded to hundredths", {1.234, 0.125, 0}, 1.23, 0.13},
        {"below and above", {-1500, 1000, 0}, -999, 999.99},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        double shownX = 0, shownY = 0;
        // Reads the boxes before pressing OK, so the values are those the dialog opened with.
        // Capturing by reference works because ask runs this within the same pass of the loop.
        prompts->actOnDialog([&](QDialog& dialog) {
            shownX = spinBox(dialog, "doubleSpinBoxX").value();
            shownY = spinBox(dialog, "doubleSpinBoxY").value();
            QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
            return dialog.result();
        });
        const auto taken = inputDestinationDlg::ask(row.start);
        ASSERT_TRUE(taken);
        EXPECT_DOUBLE_EQ(shownX, row.x);
        EXPECT_DOUBLE_EQ(shownY, row.y);
        // The result is the value shown, not the start point passed in: OK without an edit still
        // changes a start that was rounded or clamped.
        EXPECT_DOUBLE_EQ(taken->x, row.x);
        EXPECT_DOUBLE_EQ(taken->y, row.y);
    }
    // Typed values clamp the same way.
    prompts->actOnDialog(typeAndPress(-2000, 5000, "okButton"));
    const auto typed = InputDestinationDlg::ask(core::Vector2f(0, 0));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->x(), -999.f);
    EXPECT_EQ(typed->y(), 999.99f);
}

TEST(InputDestinationDlg, screenshot)
{
    // Declared before the dialog, so it is destroyed after it.
    const ProgramStyleSheet look;
    inputDestinationDlg dialog;
    // Set directly instead of through ask, which would run the dialog and return only once it has
    // closed.
    dialog.setPosition(core::Location{12.5, -3.2, 0});
    dialog.show();
    // show returns before the window is on screen, so the picture has to wait for the exposure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(saveScreenshot(dialog, "input_destination").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
