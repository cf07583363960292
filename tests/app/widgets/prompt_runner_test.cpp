#include "support/app/scripted_prompt_runner.h"
#include "host_api/widgets/qt_prompt_runner.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using testing::ElementsAre;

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

} // namespace
} // namespace vemo::kairon::pilot_deck
