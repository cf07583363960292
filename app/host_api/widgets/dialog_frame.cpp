/*
 * Builds the shared layouts and button row of small dialogs, handing the layout or buttons back to
 * the caller. Object ownership follows Qt's parent tree, so the returned pointers are not the
 * caller's to delete.
 */
#include "host_api/widgets/dialog_frame.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

QVBoxLayout* addDialogLayouts(QDialog& dialog)
{
    auto* outer = new QVBoxLayout(&dialog);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    // Created without a parent, since a dialog has one top-level layout; addLayout below makes it
    // a child of the outer one.
    auto* main = new QVBoxLayout;
    main->setObjectName("verticalLayout_Main");
    main->setSpacing(6);
    outer->addLayout(main);
    return main;
}

DialogButtons addDialogButtonRow(QDialog& dialog, QBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    row->setObjectName("horizontalLayout_Bottom");
    row->setSpacing(6);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Translated in the dialog's own context.
    const char* const context = dialog.metaObject()->className();
    DialogButtons buttons;
    // className() names the nearest class with Q_OBJECT, so a dialog without that macro is
    // translated under its base class's name.
    buttons.ok = new QPushButton(QCoreApplication::translate(context, "OK"), &dialog);
    buttons.ok->setObjectName("btnOK");
    buttons.ok->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(QCoreApplication::translate(context, "Cancel"), &dialog);
    buttons.cancel->setObjectName("btnCancel");
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    layout.addLayout(row);
    return buttons;
}

} // namespace vemo::kairon::pilot_deck
