/*
 * The Enter key and Confirm share one slot that sets confirmed and ends the step, while Cancel
 * ends it with confirmed untouched, so the owner must clear the flag before showing the page
 * again.
 */
#include "vexel_cfg_tool/wizard/vexel_cfg_host_widget.h"

#include "vexel_cfg_tool/wizard/step_buttons.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

VexelCfgHostWidget::VexelCfgHostWidget(const QString& defaultAddress, QWidget* parent)
    : VexelCfgStepWidget(parent), address_(new QLineEdit(defaultAddress, this))
{
    setObjectName("VexelCfgHostWidget");
    address_->setObjectName("addressEdit");
    address_->setFixedSize(520, 80);
    address_->setAlignment(Qt::AlignCenter);
    connect(address_, &QLineEdit::returnPressed, this, &VexelCfgHostWidget::onBtnConfirmClicked_);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new QLabel(tr("Device Address"), this), 0, Qt::AlignHCenter);
    layout->addWidget(address_, 0, Qt::AlignHCenter);
    addStepButtons(*layout, *this, [this] { onBtnConfirmClicked_(); }, [this] { onBtnCancelClicked_(); });
    layout->addStretch();
}

QString VexelCfgHostWidget::address() const
{
    return address_->text().trimmed();
}

void VexelCfgHostWidget::onBtnConfirmClicked_()
{
    // Surrounding blanks are already cut, so an input of three spaces counts as empty and the page
    // stays open without a signal.
    if (address().isEmpty())
        return;
    confirmed = true;
    emit finished();
}

void VexelCfgHostWidget::onBtnCancelClicked_()
{
    emit finished();
}

} // namespace vemo::kairon::pilot_deck
