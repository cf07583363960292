/*
 * A small form with one name field above the shared button row. The constructor builds it from top
 * to bottom, and displayName reads the field directly, so the text can still be read after the
 * dialog closes, as long as the object lives.
 */
#include "widgets/nrvn_homedock_dlg.h"

#include "host_api/widgets/dialog_frame.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

NrvnHomedockDlg::NrvnHomedockDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("NrvnHomedockDlg");
    setWindowTitle(tr("Register Charging Station"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(351, 116);

    QVBoxLayout* main = addDialogLayouts(*this);

    auto* form = new QFormLayout;
    form->setObjectName("formLayout");
    form->setSpacing(6);
    form->setVerticalSpacing(6);
    auto* label = new QLabel(tr("Display Name"), this);
    label->setObjectName("lblDisplayName");
    name_ = new QLineEdit(this);
    name_->setObjectName("lnedtDisplayName");
    // The field itself enforces the limit, so longer pasted text is cut to 15 characters.
    name_->setMaxLength(15);
    form->addRow(label, name_);
    main->addLayout(form);
    main->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    const DialogButtons buttons = addDialogButtonRow(*this, *main);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    // QDialog turns a close into a reject, so the caller sees Rejected here too.
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::close);
}

QString NrvnHomedockDlg::displayName() const
{
    return name_->text();
}

} // namespace vemo::kairon::pilot_deck
