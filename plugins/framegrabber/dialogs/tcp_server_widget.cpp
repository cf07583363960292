/*
 * Lays out two line edits under fixed labels and reads their current text on each call, so edits
 * show up at once.
 */
#include "framegrabber/dialogs/tcp_server_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vemo::kairon::pilot_deck {

TcpServerWidget::TcpServerWidget(const QString& address, const QString& port, QWidget* parent)
    : QWidget(parent), addressEdit_(new QLineEdit(address, this)), portEdit_(new QLineEdit(port, this))
{
    addressEdit_->setObjectName("addressEdit");
    portEdit_->setObjectName("portEdit");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("IP"), this), 0, 0);
    layout->addWidget(addressEdit_, 0, 1);
    layout->addWidget(new QLabel(tr("Port"), this), 1, 0);
    layout->addWidget(portEdit_, 1, 1);
}

QString TcpServerWidget::address() const
{
    return addressEdit_->text();
}

int TcpServerWidget::port() const
{
    bool ok = false;
    const int value = portEdit_->text().toInt(&ok, 10);
    // "20108" gives 20108, while "20108x", an empty field or a number too large for int gives 0.
    return ok ? value : 0;
}

} // namespace vemo::kairon::pilot_deck
