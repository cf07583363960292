#include "host_api/widgets/qt_prompt_runner.h"

#include "host_api/widgets/file_chooser_dialog.h"
#include "host_api/widgets/shown_text.h"
#include "host_api/widgets/window_placement.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>

namespace vemo::kairon::pilot_deck {
namespace {

// Runs the dialog centred over the window it belongs to and as that window's
// transient, also when it was made with no parent or in a window that is
// hidden or closed (Qt centres it over that, or the window manager puts it in
// a corner). One its caller placed, beside a point or a strip, stays there.
int execOverOwner(QDialog& dialog)
{
    QWidget* const owner = shownOwner(dialog.parentWidget());
    makeTransientFor(dialog, owner);
    const bool placedByCaller = dialog.testAttribute(Qt::WA_Moved);
    // Modal from the first show, as exec would show it: a dialog already shown
    // stays modeless through exec.
    const bool wasModal = dialog.testAttribute(Qt::WA_ShowModal);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.show();
    if (!placedByCaller) {
        // At its final size, which a box takes only once shown.
        QCoreApplication::sendPostedEvents(&dialog, QEvent::LayoutRequest);
        placeSecondaryWindow(dialog, owner);
    }
    const int result = dialog.exec();
    dialog.setAttribute(Qt::WA_ShowModal, wasModal);
    return result;
}

} // namespace

QMessageBox::StandardButton QtPromptRunner::askMessageBox(const MessageBoxPrompt& prompt)
{
    // Made in the window it belongs to, which keeps it above itself.
    QWidget* const owner = shownOwner(prompt.parent);
    QMessageBox box(prompt.icon, shownText(prompt.title), shownText(prompt.text), prompt.buttons, owner);
    // Titles and texts come from robots and plug-ins: never rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(prompt.defaultButton);
    if (!prompt.detailedText.isEmpty()) box.setDetailedText(shownText(prompt.detailedText));
    for (const auto& [button, text] : prompt.buttonTexts) {
        if (QAbstractButton* shown = box.button(button)) shown->setText(text);
    }
    execOverOwner(box);
    return box.standardButton(box.clickedButton());
}

namespace {

FileChoice chosenFile(FileChooserDialog& dialog)
{
    if (execOverOwner(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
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
    return execOverOwner(dialog);
}

QAction* QtPromptRunner::runMenu(QMenu& menu, const QPoint& globalPosition)
{
    return menu.exec(globalPosition);
}

} // namespace vemo::kairon::pilot_deck
