// The address-and-port form of the connection dialog's server tabs. GUI thread.
#pragma once

#include <QWidget>

class QLineEdit;

namespace vemo::kairon::pilot_deck {

class TcpServerWidget : public QWidget {
    Q_OBJECT
public:
    TcpServerWidget(const QString& address, const QString& port, QWidget* parent);

    QString address() const;
    // 0 when the text is not a decimal number.
    int port() const;
    QLineEdit* addressEdit() const { return addressEdit_; }
    QLineEdit* portEdit() const { return portEdit_; }

private:
    QLineEdit* addressEdit_;
    QLineEdit* portEdit_;
};

} // namespace vemo::kairon::pilot_deck
