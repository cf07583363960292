/*
 * Builds the closing row of a dialog and hands back its two buttons unconnected. The caller's
 * layout takes over the row, while the dialog is the parent of both buttons and deletes them with
 * itself.
 */
#include "widgets/dialog_button_row.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace vemo::kairon::pilot_deck {

DialogButtons addDialogButtonRow(QDialog& dialog, QBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    row->setObjectName("horizontalLayout_Bottom");
    row->setSpacing(6);
    // The expanding spacer takes all spare width, which keeps both buttons at the right edge.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Translated in the dialog's own context.
    const char* const context = dialog.metaObject()->className();
    DialogButtons buttons;
    buttons.ok = new QPushButton(QCoreApplication::translate(context, "OK"), &dialog);
    buttons.ok->setObjectName("btnOK");
    buttons.ok->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Enter then presses this button, unless another push button has the focus.
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(QCoreApplication::translate(context, "Cancel"), &dialog);
    buttons.cancel->setObjectName("btnCancel");
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    layout.addLayout(row);
    return buttons;
}

} // namespace vemo::kairon::pilot_deck
