/*
 * Collects three dotted-quad fields and publishes them as octets once the user confirms. Confirm
 * parses the fields in the order address, mask, gateway and stops at the first bad one with a
 * warning; accept() is reached only when all three have parsed. Callers should therefore read the
 * octets and the address text only after the dialog was accepted.
 */
#include "framegrabber/ipconfig/lidar_ip_config_dlg.h"

#include "host_api/widgets/prompt_runner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

IPConfigWidget::IPConfigWidget(const QString& label, const QString& text, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(text, this))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(label, this), 0, 0);
    layout->addWidget(edit_, 0, 1);
}

LidarIPConfigDlg::LidarIPConfigDlg(const QString& defaultAddress)
    : QDialog(nullptr), ipForm_(new IPConfigWidget(tr("IP"), defaultAddress, this)),
      maskForm_(new IPConfigWidget(tr("Mask"), "0.0.0.0", this)),
      gatewayForm_(new IPConfigWidget(tr("Gateway"), "0.0.0.0", this))
{
    auto* confirm = new QPushButton(tr("Confirm"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    connect(confirm, &QPushButton::clicked, this, &LidarIPConfigDlg::onIPConfigSetClicked_);
    connect(cancel, &QPushButton::clicked, this, &LidarIPConfigDlg::onIPConfigCancelClicked_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(ipForm_);
    layout->addWidget(maskForm_);
    layout->addWidget(gatewayForm_);
    layout->addLayout(buttons);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Set Lidar IP"));
    resize(300, 100);
}

void LidarIPConfigDlg::onIPConfigSetClicked_()
{
    const std::pair<IPConfigWidget*, Octets*> fields[] = {
        {ipForm_, &address_}, {maskForm_, &mask_}, {gatewayForm_, &gateway_}};
    // Each field is stored as soon as it parses. With a good address and the mask "255.255.255",
    // address_ already holds the new octets when the warning quotes the mask, while mask_,
    // gateway_ and addressText_ keep their earlier values.
    for (const auto& [form, octets] : fields) {
        const auto parsed = parseDottedQuad(form->edit()->text());
        if (!parsed) {
            MessageBoxPrompt warning;
            warning.icon = QMessageBox::Warning;
            warning.title = tr("Warning");
            warning.text = tr("Not an address of four numbers from 0 to 255: %1").arg(form->edit()->text());
            warning.parent = this;
            PromptRunner::current().askMessageBox(warning);
            return;
        }
        *octets = *parsed;
    }
    // The address is also kept exactly as typed, and only after all fields have passed.
    addressText_ = ipForm_->edit()->text();
    accept();
}

void LidarIPConfigDlg::onIPConfigCancelClicked_()
{
    reject();
}

} // namespace vemo::kairon::pilot_deck
