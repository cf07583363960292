/*
 * Opens the language, about and release note dialogs one by one, operates their child widgets by
 * object name and checks what reaches the configuration, the message boxes and the opened links.
 * Dialogs are often built a second time after a setting or file has changed, because the tests
 * want to see what a fresh dialog reads. The fixture's folder takes the place of the program
 * folder, except in the last test, which shows the notes lying beside the test program.
 */
#include "main/nrvn_about_dlg.h"
#include "main/nrvn_language_dlg.h"
#include "main/nrvn_release_note_dlg.h"

#include "main_window_fixture.h"
#include "support/app/captured_urls.h"
#include "support/app/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using SmallDialogsTest = MainWindowFixture;

TEST_F(SmallDialogsTest, language_ok_stores_the_choice_and_notes_the_restart)
{
    {
        // The inner scope destroys this dialog before the next one is built, so the later
        // preselection can come only from the stored setting.
        NrvnLanguageDlg dialog;
        auto* languages = dialog.findChild<QComboBox*>("cmbLanguage");
        ASSERT_NE(languages, nullptr);
        EXPECT_EQ(languages->count(), 3);
        EXPECT_EQ(languages->itemText(2), QString::fromUtf8("中文（简体）"));
        languages->setCurrentIndex(1);
        dialog.findChild<QPushButton*>("btnOK")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(config().getValue("language"), QString("en"));
    EXPECT_EQ(boxes(), std::vector<std::string>{"Note: The language setting was updated successfully!\nThe selected "
                                                "language will be loaded after you restart the program."});

    // In the program's look, as a user sees it.
    const ProgramStyleSheet look;
    NrvnLanguageDlg again;
    auto* languages = again.findChild<QComboBox*>("cmbLanguage");
    EXPECT_EQ(languages->currentText(), "Local Language Setting") << "the stored choice is not preselected";
    again.show();
    EXPECT_FALSE(saveScreenshot(again, "language_dialog").empty());
    EXPECT_THAT(unreadableTexts(again), testing::IsEmpty());
    // Picks another language and then cancels, to prove that a changed selection alone is not
    // stored: the setting must still be "en".
    languages->setCurrentIndex(2);
    again.findChild<QPushButton*>("btnCancel")->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(config().getValue("language"), QString("en"));
    // Equal minimum and maximum sizes are what makes the dialog impossible to resize.
    EXPECT_EQ(again.minimumSize(), again.maximumSize());
}

TEST_F(SmallDialogsTest, about_opens_the_maker_page_of_the_setting_and_cannot_be_resized)
{
    CapturedUrls captured;
    NrvnAboutDlg dialog;
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.findChild<QLabel*>("lblCorpProdName")->text(), "Norvane Pilotdeck 1.8.1_rtm");
    auto* icon = dialog.findChild<QToolButton*>("btnNorvaneIcon");
    // Clicked before the setting exists, so this records the built-in address.
    icon->click();
    config().setValue(NrvnAboutDlg::webSiteKey, QString("robots.example.org"));
    icon->click();
    // An empty value, one with a path and query, and one with a user part are not plain host
    // names. Five clicks in all must therefore leave just two recorded links.
    for (const char* refused : {"", "evil.example/x?y", "user@host.example"}) {
        config().setValue(NrvnAboutDlg::webSiteKey, QString(refused));
        icon->click();
    }
    EXPECT_EQ(captured.urls(), QStringList({"https://www.norvane.com/en/", "https://robots.example.org/en/"}));
    dialog.show();
    EXPECT_FALSE(saveScreenshot(dialog, "about_dialog").empty());
}

TEST_F(SmallDialogsTest, release_notes_show_the_file_and_a_missing_one_by_its_path)
{
    const QString lang = folderPath() + "/media/info/lang";
    const QString path = lang + "/release_notes_en.html";
    EXPECT_EQ(NrvnReleaseNoteDlg::notesPath(folderPath()), path);
    {
        NrvnReleaseNoteDlg dialog(nullptr, folderPath());
        EXPECT_EQ(dialog.findChild<QTextEdit*>("txtEditNotes")->toPlainText(), "file missing: " + path);
    }
    ASSERT_TRUE(QDir().mkpath(lang));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening for writing creates the file and closing it at once leaves it empty, which the
    // dialog must tell apart from a missing file.
    file.close();
    {
        NrvnReleaseNoteDlg dialog(nullptr, folderPath());
        EXPECT_EQ(dialog.findChild<QTextEdit*>("txtEditNotes")->toPlainText(), "") << "empty, not missing";
    }
    // Opening with WriteOnly truncates the file, so the notes are exactly the bytes written next.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u8"<h2>Größer</h2><p>1.8.1</p>");
    file.close();
    NrvnReleaseNoteDlg dialog(nullptr, folderPath());
    // The markup is rendered, so heading and paragraph become two lines of plain text, and the
    // umlaut and sharp s show that the file is read as UTF-8.
    EXPECT_EQ(dialog.findChild<QTextEdit*>("txtEditNotes")->toPlainText(), QString::fromUtf8("Größer\n1.8.1"));
    EXPECT_TRUE(dialog.findChild<QTextEdit*>("txtEditNotes")->isReadOnly());
}

TEST_F(SmallDialogsTest, the_release_notes_switch_is_on_only_for_true)
{
    {
        NrvnReleaseNoteDlg fresh(nullptr, folderPath());
        auto* box = fresh.findChild<QCheckBox*>("chkBoxShow");
        // With nothing stored yet the box starts out checked.
        EXPECT_TRUE(box->isChecked());
        // The click alone stores the choice; the dialog is neither accepted nor closed by a
        // button.
        box->click();
    }
    EXPECT_EQ(config().getValue("release_note_enable"), QString("false"));
    // Upper case "TRUE" and "1" count as off as well, so the comparison is exact and does not
    // accept other ways of saying yes.
    for (const char* text : {"TRUE", "1", "false"}) {
        config().setValue("release_note_enable", QString(text));
        NrvnReleaseNoteDlg dialog(nullptr, folderPath());
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("chkBoxShow")->isChecked()) << text;
    }
}

TEST_F(SmallDialogsTest, screenshot_of_the_shipped_release_notes)
{
    // Reads from the folder of the running test program, so the release notes have to be deployed
    // there for this test to pass.
    NrvnReleaseNoteDlg dialog(nullptr, QCoreApplication::applicationDirPath());
    EXPECT_FALSE(dialog.findChild<QTextEdit*>("txtEditNotes")->toPlainText().startsWith("file missing"));
    dialog.show();
    EXPECT_FALSE(saveScreenshot(dialog, "release_notes_dialog").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
