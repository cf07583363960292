/*
 * Checks the one place through which the program asks its user for files, dialogs, menus and
 * message boxes. Some tests install a scripted runner, queue answers and read back what was asked;
 * the others let the Qt runner open real dialogs. Those calls block until the dialog closes, so a
 * timer started beforehand acts as the user from inside the dialog's own event loop. Between them
 * the tests fix how a bare file name gets the extension of the chosen filter, on saving and on
 * opening.
 */
#include "support/app/scripted_prompt_runner.h"
#include "host_api/widgets/qt_prompt_runner.h"
#include "support/app/screenshot.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(PromptRunner, a_scripted_runner_answers_for_its_scope_and_the_qt_runner_returns)
{
    {
        // While this object lives the scripted runner is the current one; the end of the block
        // puts the Qt runner back, which the last check of the test confirms.
        test::ScriptedPromptRunner::Scope prompts;
        EXPECT_EQ(&PromptRunner::current(), &*prompts);
        // Queues one answer of each kind. The first matching call uses it up, and a later call of
        // that kind finds none.
        prompts->chooseFile({"/maps/floor1.nvcm", "Maps (*.nvcm)"});
        prompts->answerDialog(QDialog::Accepted);
        prompts->chooseMenuAction("Delete");

        const FileChoice chosen = PromptRunner::current().chooseOpenFile({nullptr, "Load Map", "/maps",
                                                                          "Maps (*.nvcm);;All files (*)", ""});
        EXPECT_EQ(chosen.path, "/maps/floor1.nvcm");
        EXPECT_EQ(chosen.selectedFilter, "Maps (*.nvcm)");
        // The one queued file went to the open call, so this call returns an empty path, as if
        // cancelled.
        EXPECT_TRUE(PromptRunner::current().chooseSaveFile({nullptr, "Export", "", "", ""}).path.isEmpty());

        QDialog dialog;
        dialog.setWindowTitle("Move Options");
        EXPECT_EQ(PromptRunner::current().runDialog(dialog), QDialog::Accepted);
        // With its answer used up, the same dialog counts as rejected.
        EXPECT_EQ(PromptRunner::current().runDialog(dialog), QDialog::Rejected);

        QMenu menu;
        menu.addAction("Edit");
        QAction* remove = menu.addAction("Delete");
        int triggered = 0;
        QObject::connect(remove, &QAction::triggered, [&] { ++triggered; });
        // The action is found by its text and also triggered, so the code connected to it runs as
        // after a real choice.
        EXPECT_EQ(PromptRunner::current().runMenu(menu, QPoint()), remove);
        EXPECT_EQ(triggered, 1);
        EXPECT_EQ(PromptRunner::current().runMenu(menu, QPoint()), nullptr);
        EXPECT_EQ(PromptRunner::current().askMessageBox({}), QMessageBox::NoButton);

        // Every call is journalled in order, whether an answer was queued for it or not.
        EXPECT_THAT(prompts->journal(), ElementsAre("open Load Map", "save Export", "dialog Move Options",
                                                    "dialog Move Options", "menu 2", "menu 2", "box : "));
    }
    // current() gives only the base class, so the cast tells which runner is back in place.
    EXPECT_NE(dynamic_cast<QtPromptRunner*>(&PromptRunner::current()), nullptr);
}

TEST(PromptRunner, a_save_name_gets_the_chosen_filters_extension_unless_it_ends_with_it)
{
    test::ScriptedPromptRunner::Scope prompts;
    // typed is what the user's choice hands over, saved what the caller must get back.
    struct Case {
        const char* name;
        QString typed;
        QString filter;
        bool append;
        QString saved;
    };
    // The extension is added, never swapped: office.txt under *.krmap becomes office.txt.krmap. A
    // name already ending in it is left alone whatever its case, a dot in a folder name does not
    // count as an extension, the first pattern of several wins, and neither * nor a cancelled
    // choice adds anything.
    const Case cases[] = {
        {"bare name", "/maps/office", "Bitmap Files (*.bmp)", true, "/maps/office.bmp"},
        {"its extension in capitals", "/maps/office.PNG", "PNG files (*.png)", true, "/maps/office.PNG"},
        {"another extension", "/maps/office.txt", "Kairon Map Files (*.krmap)", true, "/maps/office.txt.krmap"},
        {"a dot in the folder", "/maps.v2/office", "Norvane Mutli Floor Composite Map (*.nvcmx)", true,
         "/maps.v2/office.nvcmx"},
        {"the first of two patterns", "/maps/office", "Maps (*.nvcm *.map)", true, "/maps/office.nvcm"},
        {"a filter without extension", "/maps/office", "All files (*)", true, "/maps/office"},
        {"not asked for", "/maps/office", "Bitmap Files (*.bmp)", false, "/maps/office"},
        {"cancelled", "", "Bitmap Files (*.bmp)", true, ""},
    };
    FilePrompt prompt;
    for (const Case& c : cases) {
        prompts->chooseFile({c.typed, c.filter});
        prompt.appendFilterSuffix = c.append;
        const FileChoice choice = PromptRunner::current().chooseSaveFile(prompt);
        EXPECT_EQ(choice.path, c.saved) << c.name;
        EXPECT_EQ(choice.selectedFilter, c.filter) << c.name;
    }
    // The last row left appendFilterSuffix on, so this shows that the saving rule does not reach
    // an opened name.
    prompts->chooseFile({"/maps/office", "Bitmap Files (*.bmp)"});
    EXPECT_EQ(PromptRunner::current().chooseOpenFile(prompt).path, "/maps/office") << "an opened name stays";
}

TEST(PromptRunner, an_opened_bare_name_that_names_no_file_opens_it_with_the_chosen_filters_extension)
{
    pilotdeck::test::TempFolder folder;
    const QString home = QString::fromStdString(folder.path());
    // maps.v2 has to exist before a file is written into it. folder.nvcm is a folder bearing the
    // very name that "folder" would be extended to.
    for (const char* name : {"maps.v2", "folder.nvcm"}) ASSERT_TRUE(QDir(home).mkdir(name));
    // "both" exists with and without the extension, to show which of the two wins.
    for (const char* name : {"cfg1.krconf", "both", "both.krconf", "notes.txt", "maps.v2/m1.nvcm"})
        pilotdeck::test::writeFileBytes(folder.file(name), "{}\n");
    test::ScriptedPromptRunner::Scope prompts;
    struct Case {
        const char* name;
        QString typed;
        QString filter;
        QString opened;
    };
    const QString krconf = "Kairon Configuration (*.krconf)";
    // A name is extended only if it names no file itself and the extended name does: cfg1 opens
    // cfg1.krconf, while both stays as typed. In every other row the typed name comes back
    // unchanged, so that a failure to open speaks of what the user entered.
    const Case cases[] = {
        {"saved under the filter's extension", home + "/cfg1", krconf, home + "/cfg1.krconf"},
        {"a dot in the folder", home + "/maps.v2/m1", "Maps (*.nvcm *.map)", home + "/maps.v2/m1.nvcm"},
        {"the bare name is a file itself", home + "/both", krconf, home + "/both"},
        {"another extension", home + "/notes", krconf, home + "/notes"},
        {"typed with an extension", home + "/cfg1.txt", krconf, home + "/cfg1.txt"},
        {"no file either way", home + "/cfg2", krconf, home + "/cfg2"},
        {"the extended name is a folder", home + "/folder", "Maps (*.nvcm)", home + "/folder"},
        {"a filter without extension", home + "/cfg1", "All files (*)", home + "/cfg1"},
        {"cancelled", "", krconf, ""},
    };
    for (const Case& c : cases) {
        prompts->chooseFile({c.typed, c.filter});
        const FileChoice choice = PromptRunner::current().chooseOpenFile(homeFilePrompt(nullptr, "Load", c.filter));
        EXPECT_EQ(choice.path.toStdString(), c.opened.toStdString()) << c.name;
        EXPECT_EQ(choice.selectedFilter, c.filter) << c.name;
    }
}

// Types a name into the shown file dialog and clicks Open, or presses Enter
// where Open is greyed; any box the dialog raises instead is journalled and
// closed, and the dialog cancelled.
class DialogUser {
public:
    // Create one just before the blocking call. Its ticks run in the dialog's event loop, and as
    // long as no modal widget is up they do nothing.
    explicit DialogUser(QString typed)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, typed] {
            QWidget* modal = QApplication::activeModalWidget();
            // A box raised over the file dialog is the active modal widget, so it is met here and
            // closed before the dialog gets another turn.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes.push_back(box->text().toStdString());
                box->button(QMessageBox::Ok)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog != nullptr) {
                // After a box the file dialog is up again and would wait for ever; rejecting it
                // lets the blocked call return with an empty choice.
                if (!boxes.empty()) {
                    dialog->reject();
                    return;
                }
                // The timer goes on ticking every 10 ms while the dialog is open, and a second
                // round would append the name to itself.
                if (typedOnce) return;
                typedOnce = true;
                auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                // Sent as single keys, so the dialog reacts to the text as it does to a user's
                // typing.
                QTest::keyClicks(edit, typed);
                QPushButton* open = dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
                // Noted before anything is accepted, as the dialog is gone by the time the test
                // looks.
                openEnabled = open->isEnabled();
                // Once this tick is over: the box it may raise runs a loop of its own.
                QTimer::singleShot(0, edit, [edit, open] {
                    // A click on a disabled button does nothing, so Enter in the name field is the
                    // way left to accept.
                    if (open->isEnabled())
                        open->click();
                    else
                        QTest::keyClick(edit, Qt::Key_Return);
                });
            }
        });
        timer_.start(10);
    }

    // The texts of the boxes met, in order. Read it once the blocking call has returned.
    std::vector<std::string> boxes;
    bool openEnabled = false;

private:
    bool typedOnce = false;
    // Declared last and so destroyed first, which stops the ticks before the members they use are
    // gone.
    QTimer timer_;
};

TEST(PromptRunner, the_qt_chooser_opens_the_file_a_bare_name_was_saved_under)
{
    pilotdeck::test::TempFolder folder;
    pilotdeck::test::writeFileBytes(folder.file("cfg1.krconf"), "{}\n");
    FilePrompt prompt = homeFilePrompt(nullptr, "Load from file", "Kairon Configuration (*.krconf);;All files (*)");
    // Replaces the folder the prompt came with, so that the test sees only its own file.
    prompt.directory = QString::fromStdString(folder.path());
    {
        // Each user lives in a block of its own: two at once would both type into the second
        // dialog.
        DialogUser user("cfg1");
        const FileChoice choice = QtPromptRunner().chooseOpenFile(prompt);
        EXPECT_EQ(choice.path.toStdString(), folder.file("cfg1.krconf"));
        EXPECT_EQ(choice.selectedFilter, "Kairon Configuration (*.krconf)");
        // The message is evaluated only when the check fails, that is when there is a box for
        // front() to return.
        EXPECT_TRUE(user.boxes.empty()) << user.boxes.front();
        // Open is enabled although the folder holds only cfg1.krconf and nothing named cfg1.
        EXPECT_TRUE(user.openEnabled);
    }
    {
        DialogUser user("cfg2");
        // The path is empty because the user cancels the dialog after the box.
        EXPECT_TRUE(QtPromptRunner().chooseOpenFile(prompt).path.isEmpty());
        ASSERT_EQ(user.boxes.size(), 1u);
        // The box speaks of the name as typed, without the extension that was tried.
        EXPECT_THAT(user.boxes[0], HasSubstr("cfg2\nFile not found."));
        EXPECT_FALSE(user.openEnabled);
    }
}

TEST(PromptRunner, the_qt_chooser_asks_before_replacing_the_file_a_bare_name_becomes)
{
    pilotdeck::test::TempFolder folder;
    const QString existing = QString::fromStdString(folder.file("office.bmp"));
    {
        // The block closes the file again, so it is there, empty, before the chooser looks.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    std::vector<std::string> asked;
    bool typed = false;
    // Types the bare name and accepts, then answers the overwrite question with Yes.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked.push_back(box->text().toStdString());
            box->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog != nullptr && !typed) {
            // Set before the dialog accepts, as later ticks still find it open and would start
            // over.
            typed = true;
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("office");
            // Queued so that this tick is over before accept runs. The overwrite question runs a
            // loop of its own, and it takes a further tick to answer it.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    user.start(10);
    FilePrompt prompt;
    prompt.caption = "Save to file";
    prompt.directory = QString::fromStdString(folder.path());
    prompt.filter = "Kairon Map Files (*.krmap);;Bitmap Files (*.bmp)";
    // The second filter is preselected, so the extension has to come from the selected filter and
    // not from the first in the list.
    prompt.selectedFilter = "Bitmap Files (*.bmp)";
    prompt.reportFilter = true;
    prompt.appendFilterSuffix = true;
    const FileChoice choice = QtPromptRunner().chooseSaveFile(prompt);
    // The typed "office" has become office.bmp, the file created above.
    EXPECT_EQ(choice.path, existing);
    EXPECT_EQ(choice.selectedFilter, "Bitmap Files (*.bmp)");
    // Exactly one question: replacing the file must be asked about, but not a second time after
    // the extension was added.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0], HasSubstr("office.bmp already exists"));
}

TEST(PromptRunner, a_file_failure_names_its_file_once_and_gives_the_reason_as_details)
{
    test::ScriptedPromptRunner::Scope prompts;
    const QString title = QCoreApplication::translate("NrvnMapEditorForm", "Error");
    // A text that names no file, and one that names it by its name.
    showFileFailure(nullptr, title, QCoreApplication::translate("MapFileFailure", "The file cannot be created there."),
                    "/maps/floor1.nvcm", "Permission denied");
    showFileFailure(nullptr, title,
                    QCoreApplication::translate("MapFileFailure", "Could not save the map file %1.").arg("floor1.nvcm"),
                    "/maps/floor1.nvcm", "Permission denied");
    // The checks below index both boxes, so a missing one has to end the test here.
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(prompts->boxes()[0].icon, QMessageBox::Critical);
    // The text did not name the file, so a line with its full path was added. The second text
    // already holds floor1.nvcm and stays as it is.
    EXPECT_EQ(prompts->boxes()[0].text, "The file cannot be created there.\nFile: /maps/floor1.nvcm");
    EXPECT_EQ(prompts->boxes()[1].text, "Could not save the map file floor1.nvcm.");
    for (const MessageBoxPrompt& box : prompts->boxes())
        EXPECT_EQ(box.detailedText, "/maps/floor1.nvcm: Permission denied");
}

TEST(PromptRunner, the_qt_box_keeps_the_detail_text_behind_its_button)
{
    const test::ProgramStyleSheet look;
    std::vector<std::string> details;
    std::string shot;
    // Opens the details, saves the box as a user sees it, and presses OK.
    QTimer closer;
    // Serves both boxes in turn, pressing OK in the same tick that finds one; a tick between them
    // finds nothing and returns.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        details.push_back(box->detailedText().toStdString());
        // The button that unfolds the details has the action role, so OK is not pressed here. A
        // box without details has no such button to click.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole) button->click();
        // Lets the box grow to its unfolded size before the picture is taken.
        QApplication::processEvents();
        // Only the first box is saved, the one with details; the second must not replace its
        // picture.
        if (shot.empty()) shot = test::saveScreenshot(*box, "floor_not_prepared_box");
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(10);
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Critical;
    prompt.title = "Error";
    prompt.text = "Failed to load map layers.";
    prompt.detailedText = "No elevator in this composite map";
    EXPECT_EQ(QtPromptRunner().askMessageBox(prompt), QMessageBox::Ok);
    // The same prompt without details, to show that a box without them opens and closes as well.
    prompt.detailedText.clear();
    EXPECT_EQ(QtPromptRunner().askMessageBox(prompt), QMessageBox::Ok);
    // One entry for each box, in the order asked; the empty one belongs to the second.
    EXPECT_THAT(details, ElementsAre("No elevator in this composite map", ""));
    EXPECT_FALSE(shot.empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
