#include "support/app/scripted_prompt_runner.h"
#include "host_api/widgets/qt_prompt_runner.h"
#include "support/app/screenshot.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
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
        test::ScriptedPromptRunner::Scope prompts;
        EXPECT_EQ(&PromptRunner::current(), &*prompts);
        prompts->chooseFile({"/maps/floor1.nvcm", "Maps (*.nvcm)"});
        prompts->answerDialog(QDialog::Accepted);
        prompts->chooseMenuAction("Delete");

        const FileChoice chosen = PromptRunner::current().chooseOpenFile({nullptr, "Load Map", "/maps",
                                                                          "Maps (*.nvcm);;All files (*)", ""});
        EXPECT_EQ(chosen.path, "/maps/floor1.nvcm");
        EXPECT_EQ(chosen.selectedFilter, "Maps (*.nvcm)");
        EXPECT_TRUE(PromptRunner::current().chooseSaveFile({nullptr, "Export", "", "", ""}).path.isEmpty());

        QDialog dialog;
        dialog.setWindowTitle("Move Options");
        EXPECT_EQ(PromptRunner::current().runDialog(dialog), QDialog::Accepted);
        EXPECT_EQ(PromptRunner::current().runDialog(dialog), QDialog::Rejected);

        QMenu menu;
        menu.addAction("Edit");
        QAction* remove = menu.addAction("Delete");
        int triggered = 0;
        QObject::connect(remove, &QAction::triggered, [&] { ++triggered; });
        EXPECT_EQ(PromptRunner::current().runMenu(menu, QPoint()), remove);
        EXPECT_EQ(triggered, 1);
        EXPECT_EQ(PromptRunner::current().runMenu(menu, QPoint()), nullptr);
        EXPECT_EQ(PromptRunner::current().askMessageBox({}), QMessageBox::NoButton);

        EXPECT_THAT(prompts->journal(), ElementsAre("open Load Map", "save Export", "dialog Move Options",
                                                    "dialog Move Options", "menu 2", "menu 2", "box : "));
    }
    EXPECT_NE(dynamic_cast<QtPromptRunner*>(&PromptRunner::current()), nullptr);
}

TEST(PromptRunner, a_save_name_gets_the_chosen_filters_extension_unless_it_ends_with_it)
{
    test::ScriptedPromptRunner::Scope prompts;
    struct Case {
        const char* name;
        QString typed;
        QString filter;
        bool append;
        QString saved;
    };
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
    prompts->chooseFile({"/maps/office", "Bitmap Files (*.bmp)"});
    EXPECT_EQ(PromptRunner::current().chooseOpenFile(prompt).path, "/maps/office") << "an opened name stays";
}

TEST(PromptRunner, the_qt_chooser_asks_before_replacing_the_file_a_bare_name_becomes)
{
    pilotdeck::test::TempFolder folder;
    const QString existing = QString::fromStdString(folder.file("office.bmp"));
    {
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
            typed = true;
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("office");
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    user.start(10);
    FilePrompt prompt;
    prompt.caption = "Save to file";
    prompt.directory = QString::fromStdString(folder.path());
    prompt.filter = "Kairon Map Files (*.krmap);;Bitmap Files (*.bmp)";
    prompt.selectedFilter = "Bitmap Files (*.bmp)";
    prompt.reportFilter = true;
    prompt.appendFilterSuffix = true;
    const FileChoice choice = QtPromptRunner().chooseSaveFile(prompt);
    EXPECT_EQ(choice.path, existing);
    EXPECT_EQ(choice.selectedFilter, "Bitmap Files (*.bmp)");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0], HasSubstr("office.bmp already exists"));
}

TEST(PromptRunner, the_qt_box_keeps_the_detail_text_behind_its_button)
{
    const test::ProgramStyleSheet look;
    std::vector<std::string> details;
    std::string shot;
    // Opens the details, saves the box as a user sees it, and presses OK.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        details.push_back(box->detailedText().toStdString());
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole) button->click();
        QApplication::processEvents();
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
    prompt.detailedText.clear();
    EXPECT_EQ(QtPromptRunner().askMessageBox(prompt), QMessageBox::Ok);
    EXPECT_THAT(details, ElementsAre("No elevator in this composite map", ""));
    EXPECT_FALSE(shot.empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
