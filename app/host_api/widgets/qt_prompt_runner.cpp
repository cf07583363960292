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
    if (!prompt.detailedText.isEmpty()) box.setDetailedText(shownText(prompt.detailedText));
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

FileChoice QtPromptRunner::askSaveFile(const FilePrompt& prompt)
{
    FileChoice choice{{}, prompt.selectedFilter};
    if (!prompt.appendFilterSuffix) {
        choice.path = QFileDialog::getSaveFileName(prompt.parent, prompt.caption, prompt.directory, prompt.filter,
                                                   &choice.selectedFilter, optionsOf(prompt));
        return choice;
    }
    QFileDialog dialog(prompt.parent, prompt.caption, prompt.directory, prompt.filter);
    dialog.setOptions(optionsOf(prompt));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!prompt.selectedFilter.isEmpty()) dialog.selectNameFilter(prompt.selectedFilter);
    // The dialog adds the extension itself, so its overwrite question names the file that is written.
    const auto follow = [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterSuffix(filter)); };
    follow(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return choice;
    choice.path = dialog.selectedFiles().front();
    choice.selectedFilter = dialog.selectedNameFilter();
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
