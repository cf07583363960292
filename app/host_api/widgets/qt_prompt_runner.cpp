#include "host_api/widgets/qt_prompt_runner.h"

#include "host_api/widgets/file_chooser_dialog.h"
#include "host_api/widgets/shown_text.h"
#include "host_api/widgets/window_placement.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>

namespace vemo::kairon::pilot_deck {

QMessageBox::StandardButton QtPromptRunner::askMessageBox(const MessageBoxPrompt& prompt)
{
    // The window it belongs to keeps it above itself, as its transient.
    QWidget* const owner = shownOwner(prompt.parent);
    QMessageBox box(prompt.icon, shownText(prompt.title), shownText(prompt.text), prompt.buttons, owner);
    // Titles and texts come from robots and plug-ins: never rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(prompt.defaultButton);
    if (!prompt.detailedText.isEmpty()) box.setDetailedText(shownText(prompt.detailedText));
    for (const auto& [button, text] : prompt.buttonTexts) {
        if (QAbstractButton* shown = box.button(button)) shown->setText(text);
    }
    // Centred over that window at its final size, which Qt's box takes only once shown.
    box.show();
    QCoreApplication::sendPostedEvents(&box, QEvent::LayoutRequest);
    placeSecondaryWindow(box, owner);
    box.exec();
    return box.standardButton(box.clickedButton());
}

namespace {

FileChoice chosenFile(FileChooserDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {dialog.selectedFiles().front(), dialog.selectedNameFilter()};
}

} // namespace

FileChoice QtPromptRunner::askOpenFile(const FilePrompt& prompt)
{
    FileChooserDialog dialog(prompt, QFileDialog::AcceptOpen);
    return chosenFile(dialog);
}

FileChoice QtPromptRunner::askSaveFile(const FilePrompt& prompt)
{
    FileChooserDialog dialog(prompt, QFileDialog::AcceptSave);
    if (prompt.appendFilterSuffix) {
        // The dialog adds the extension itself, so its overwrite question names the file that is written.
        const auto follow = [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterSuffix(filter)); };
        follow(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    }
    return chosenFile(dialog);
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
