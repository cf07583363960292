#include "host_api/widgets/qt_prompt_runner.h"

#include "host_api/widgets/shown_text.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>

namespace vemo::kairon::pilot_deck {

QMessageBox::StandardButton QtPromptRunner::askMessageBox(const MessageBoxPrompt& prompt)
{
    QMessageBox box(prompt.icon, shownText(prompt.title), shownText(prompt.text), prompt.buttons, prompt.parent);
    // Titles and texts come from robots and plug-ins: never rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(prompt.defaultButton);
    for (const auto& [button, text] : prompt.buttonTexts) {
        if (QAbstractButton* shown = box.button(button)) shown->setText(text);
    }
    box.exec();
    return box.standardButton(box.clickedButton());
}

namespace {

QFileDialog::Options optionsOf(const FilePrompt& prompt)
{
    return prompt.reportFilter ? QFileDialog::DontUseNativeDialog : QFileDialog::Options();
}

} // namespace

FileChoice QtPromptRunner::chooseOpenFile(const FilePrompt& prompt)
{
    FileChoice choice{{}, prompt.selectedFilter};
    choice.path = QFileDialog::getOpenFileName(prompt.parent, prompt.caption, prompt.directory, prompt.filter,
                                               &choice.selectedFilter, optionsOf(prompt));
    return choice;
}

FileChoice QtPromptRunner::chooseSaveFile(const FilePrompt& prompt)
{
    FileChoice choice{{}, prompt.selectedFilter};
    choice.path = QFileDialog::getSaveFileName(prompt.parent, prompt.caption, prompt.directory, prompt.filter,
                                               &choice.selectedFilter, optionsOf(prompt));
    return choice;
}

int QtPromptRunner::runDialog(QDialog& dialog)
{
    return dialog.exec();
}

QAction* QtPromptRunner::runMenu(QMenu& menu, const QPoint& globalPosition)
{
    return menu.exec(globalPosition);
}

} // namespace vemo::kairon::pilot_deck
