/*
 * Drives the map description dialog through its own widgets, without ever running it modally: the
 * tests fill the fields, click a button, then read the result and the accessors. Where OK is
 * clicked, a scope of the scripted prompt runner is set up before the dialog, and its recorded
 * boxes show whether the input was refused.
 */
#include "map_editor/set_map_description_dlg.h"

#include "support/app/scripted_prompt_runner.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

TEST(SetMapDescriptionDlg, an_empty_floor_is_refused_and_the_dialog_stays)
{
    ScriptedPromptRunner::Scope prompts;
    SetMapDescriptionDlg dialog;
    dialog.buildingEdit()->setText("North");
    dialog.okButton()->click();
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].title, "Error");
    EXPECT_EQ(prompts->boxes()[0].text, "Map floor is empty!");
    EXPECT_EQ(prompts->boxes()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(prompts->boxes()[0].parent, nullptr);
    // Zero is both the starting result of a QDialog and the value of Rejected, so this rules out
    // an accept and nothing more.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.buildingEdit()->text(), "North") << "contents kept";
}

TEST(SetMapDescriptionDlg, values_are_taken_as_typed)
{
    // Text must come back untrimmed: two blanks pass as a floor although an empty one is refused,
    // and " East " keeps its outer blanks.
    struct Case {
        const char* name;
        QString floor;
        QString building;
        int choice;
        bool inverse;
    } const cases[] = {
        {"blanks are a floor", "  ", "", 0, false},
        {"hyphens and building", "3-A", " East ", 1, true},
    };
    for (const auto& c : cases) {
        ScriptedPromptRunner::Scope prompts;
        // A new dialog per case, so the preset index 0 is checked before anything has changed it.
        SetMapDescriptionDlg dialog;
        EXPECT_EQ(dialog.inverseChoice()->currentIndex(), 0) << c.name;
        dialog.floorEdit()->setText(c.floor);
        dialog.buildingEdit()->setText(c.building);
        dialog.inverseChoice()->setCurrentIndex(c.choice);
        dialog.okButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_TRUE(prompts->boxes().empty()) << c.name;
        EXPECT_EQ(dialog.floor(), c.floor) << c.name;
        EXPECT_EQ(dialog.building(), c.building) << c.name;
        EXPECT_EQ(dialog.inverse(), c.inverse) << c.name;
    }
}

TEST(SetMapDescriptionDlg, shows_its_form)
{
    SetMapDescriptionDlg dialog;
    EXPECT_EQ(dialog.objectName(), "NrvnMapDescriptionDlg");
    EXPECT_EQ(dialog.windowTitle(), "Set Map Description");
    EXPECT_EQ(dialog.inverseChoice()->itemText(0), "Normal Transform");
    EXPECT_EQ(dialog.inverseChoice()->itemText(1), "Inverse Transform");
    EXPECT_EQ(dialog.maximumSize(), QSize(306, 180));
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
