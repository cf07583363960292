/*
 * Drives the name dialog as an operator would, by keys, clipboard and buttons, and reads back the
 * name and the dialog's result. The widgets are found by their object names, so renaming one in
 * the form breaks these tests.
 */
#include "widgets/nrvn_homedock_dlg.h"

#include "support/app/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

TEST(HomedockDlg, the_name_stops_at_15_characters_and_an_empty_name_is_accepted)
{
    NrvnHomedockDlg dialog;
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>("lnedtDisplayName");
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "  Dock at the east door  ");
    // The two leading spaces count and are kept: 2 + 13 characters make 15, and the rest of the
    // typing is dropped.
    EXPECT_EQ(dialog.displayName(), "  Dock at the e");
    edit->clear();
    // Pasting takes another way into the field than typing, and the same limit must cut it:
    // "Ladestation Nor" has 15 characters.
    QApplication::clipboard()->setText("Ladestation Nord-Ost");
    edit->paste();
    EXPECT_EQ(dialog.displayName(), "Ladestation Nor");

    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "Enter presses the default button OK";
    EXPECT_EQ(dialog.displayName(), "");
}

TEST(HomedockDlg, cancel_and_escape_reject)
{
    for (bool escape : {false, true}) {
        NrvnHomedockDlg dialog;
        dialog.show();
        // A new QDialog already has the result Rejected, so without this the check below would
        // pass even if nothing had rejected the dialog.
        dialog.setResult(QDialog::Accepted);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.findChild<QPushButton*>("btnCancel")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << escape;
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(HomedockDlg, screenshot_in_the_program_look_reads)
{
    const test::ProgramStyleSheet look;
    NrvnHomedockDlg dialog;
    dialog.findChild<QLineEdit*>("lnedtDisplayName")->setText("Dock A (lobby)");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Register Charging Station");
    EXPECT_FALSE(test::saveScreenshot(dialog, "home_dock_dialog").empty());
    EXPECT_THAT(test::unreadableTexts(dialog), testing::IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
